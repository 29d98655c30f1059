// The page as a player on a slow line and then without one meets it, in
// headless Chromium: a loading bar that fills while the files arrive (with
// screenshots of it and of the page once loaded), then, after a visit, the
// page and its play script served by its service worker with the server
// gone: the same trace as online.
//   node --experimental-websocket web_offline.mjs BROWSER URL PROFILE_DIR SHOT_PREFIX SERVER_PID
// URL: the page with a play script, sound=3, headless=1 and trace=1.
import { writeFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { openPage } from './page_driver.mjs';

const [browser, url, profile, shots, serverPid] = process.argv.slice(2);
const fail = (text) => {
  console.log('FAIL: ' + text);
  process.exit(1);
};
const traceShown = "document.getElementById('trace').dataset.status !== undefined";
const trace = `(() => { const t = document.getElementById('trace');
  return t.dataset.status + '\\n' + t.textContent.split('\\n').filter((l) => /"ev":"(frame|print|game|sound)"/.test(l)).join('\\n'); })()`;

const page = await openPage(browser, profile, null);
try {
  // A slow line: the bar shows and fills.
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
    { offline: false, latency: 50, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
  await page.go(url.replace(/headless=1&?/, ''));
  const seen = new Set();
  let shot = false;
  for (let i = 0; i < 400; ++i) {
    const state = await page.evaluate(`(() => { const l = document.getElementById('loading');
      return l ? (l.hidden ? 'done' : l.getAttribute('aria-valuenow')) : 'none'; })()`).catch(() => 'none');
    if (state === 'done') break;
    if (state !== 'none') seen.add(Number(state));
    if (!shot && Number(state) >= 30) {
      writeFileSync(shots + '_loading.png', await page.screenshot());
      shot = true;
    }
    await sleep(25);
  }
  const partial = [...seen].filter((p) => p > 0 && p < 100);
  if (partial.length < 2) fail('the loading bar did not fill step by step: ' + [...seen].join(' '));
  if (!(await page.until("document.getElementById('loading').hidden === true", 60000))) fail('the page never loaded');
  await sleep(1500);
  writeFileSync(shots + '_loaded.png', await page.screenshot());
  console.log(`the loading bar filled (${partial.length} steps seen between 0 and 100%)`);
  await page.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // Online twice (the second visit is the service worker's), then offline.
  if (!(await page.until('navigator.serviceWorker.ready.then(() => true)', 30000))) fail('no service worker');
  const run = async (name) => {
    await page.go(url);
    if (!(await page.until(traceShown, 120000))) fail(name + ': the run never ended');
    return page.evaluate(trace);
  };
  await run('first visit');
  const online = await run('online');
  if (!online.startsWith('0\n') || !online.includes('"ev":"sound"')) fail('the online run failed: ' + online.slice(0, 200));
  process.kill(Number(serverPid));
  await sleep(300);
  const offline = await run('offline');
  if (offline !== online) fail('offline the page ran otherwise: ' + offline.slice(0, 300));
  const controlled = await page.evaluate('navigator.serviceWorker.controller !== null');
  if (!controlled) fail('the offline page is not the service worker\'s');
  console.log(`offline the page runs from its service worker: the same ${online.split('\n').length - 1} events`);
} finally {
  page.close();
}
