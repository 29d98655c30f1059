// The page's sound delay: real key events (Down and Up on the main menu,
// whose highlight moves with tones) in headless Chromium, from each key event to
// the first sound after it as the page schedules it on the audio clock, with
// the audio context awake (keys 0.4 s apart) and resting (2 s apart: the
// page lets it rest after a second without a tone). The device's own delay,
// as the context reports it, comes on top.
//   node --experimental-websocket sound_delay.mjs BROWSER PAGE_URL PROFILE_DIR [KEYS]
import { setTimeout as sleep } from 'node:timers/promises';
import { openPage } from '../../tests/scripts/page_driver.mjs';

const [browser, url, profile, count = '20'] = process.argv.slice(2);
const page = await openPage(browser, profile, url);
try {
  if (!(await page.until("document.getElementById('loading').hidden === true"))) throw new Error('the page did not load');
  await page.key('a'); // a letter: the browser lets the page sound from here on
  await sleep(9000);   // the intro runs to the main menu
  const series = async (gap) => {
    await page.evaluate('Module.page.sound.delays.length = 0');
    for (let i = 0; i < Number(count); ++i) {
      await page.key(i % 2 === 0 ? 'ArrowDown' : 'ArrowUp');
      await sleep(gap + Math.random() * 30);
    }
    return page.evaluate('Module.page.sound.delays');
  };
  const describe = (name, delays) => {
    const ms = delays.map((d) => d.ms).sort((a, b) => a - b);
    if (ms.length === 0) return name + ': no sound';
    const median = ms[Math.floor(ms.length / 2)];
    return `${name}: median ${median.toFixed(1)} ms, max ${ms[ms.length - 1].toFixed(1)} ms ` +
      `(${ms.length} keys; device ${delays[0].device.toFixed(1)} ms on top)`;
  };
  console.log(describe('awake', await series(400)));
  console.log(describe('resting', await series(2000)));
  console.log('audio context: ' + (await page.evaluate('`${Module.page.sound.rate} Hz`')));
} finally {
  page.close();
}
