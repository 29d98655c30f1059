// The page's sound as a player meets it, with real key events in headless
// Chromium: Esc (which a browser does not count as the player's gesture)
// leaves the hint, a letter takes it away and the audio context makes sound;
// with the sound off there is no audio context at all.
//   node --experimental-websocket web_sound.mjs BROWSER PAGE_URL PROFILE_DIR
// PAGE_URL: the page without parameters.
import { setTimeout as sleep } from 'node:timers/promises';
import { openPage } from './page_driver.mjs';

const [browser, url, profile] = process.argv.slice(2);
const fail = (text) => {
  console.log('FAIL: ' + text);
  process.exit(1);
};
const hintShown = "document.getElementById('hint').hidden === false";
const loaded = "document.getElementById('loading').hidden === true";

const page = await openPage(browser, profile + '-on', url + '?sound=3');
try {
  if (!(await page.until(loaded))) fail('the page did not load');
  await page.key('Escape');
  await sleep(300);
  if (!(await page.evaluate(hintShown))) fail('Esc took the hint away');
  await page.key('a');
  if (!(await page.until("document.getElementById('hint').hidden === true", 5000))) fail('a letter left the hint');
  // Esc skipped the intro: on the main menu Down moves the highlight with tones.
  await sleep(3000);
  await page.key('ArrowDown');
  if (!(await page.until('Module.page.sound.rate > 0 && Module.page.sound.played > 0', 5000))) {
    fail('no tone played');
  }
  console.log(`Esc leaves the hint, a letter unlocks the sound (${await page.evaluate('Module.page.sound.rate')} Hz)`);
} finally {
  page.close();
}

const silent = await openPage(browser, profile + '-off', url + '?sound=1');
try {
  if (!(await silent.until(loaded))) fail('the silent page did not load');
  await silent.key('a');
  await sleep(9000); // the intro and the menu, which would sound
  await silent.key('ArrowDown');
  await sleep(500);
  if (await silent.evaluate('Module.page.sound.rate !== 0')) fail('with the sound off the page made an audio context');
  console.log('with the sound off there is no audio context');
} finally {
  silent.close();
}
