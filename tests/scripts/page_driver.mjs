// Drives a page in headless Chromium over the DevTools protocol, as a player
// would: real key events, the network cut, the page's own values read back.
// Run with node --experimental-websocket (node 20) or node 22 and later.
//   const page = await openPage(browser, profile, url, { windowSize: '960,720' });
//   await page.key('Enter'); await page.until('expression'); page.close();
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

const KEYS = {
  Enter: { code: 'Enter', keyCode: 13, text: '\r' },
  Escape: { code: 'Escape', keyCode: 27 },
  ArrowDown: { code: 'ArrowDown', keyCode: 40 },
  ArrowUp: { code: 'ArrowUp', keyCode: 38 },
  ArrowLeft: { code: 'ArrowLeft', keyCode: 37 },
  ArrowRight: { code: 'ArrowRight', keyCode: 39 },
};

async function devToolsPort(profile, child) {
  for (let i = 0; i < 200; ++i) {
    if (child.exitCode !== null) throw new Error('the browser ended with status ' + child.exitCode);
    try {
      return Number(readFileSync(profile + '/DevToolsActivePort', 'utf8').split('\n')[0]);
    } catch {
      await sleep(50);
    }
  }
  throw new Error('the browser opened no DevTools port');
}

export async function openPage(browser, profile, url, options = {}) {
  const args = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run',
    '--user-data-dir=' + profile, '--remote-debugging-port=0', '--window-size=' + (options.windowSize || '960,720'),
    ...(options.args || []), 'about:blank'];
  const child = spawn(browser, args, { stdio: 'ignore' });
  const port = await devToolsPort(profile, child);
  let target = null;
  for (let i = 0; i < 100 && !target; ++i) {
    const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    target = list.find((t) => t.type === 'page');
    if (!target) await sleep(50);
  }
  if (!target) throw new Error('the browser shows no page');
  const socket = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error('no DevTools connection'));
  });
  let next = 0;
  const waiting = new Map();
  socket.onmessage = (message) => {
    const answer = JSON.parse(message.data);
    const call = waiting.get(answer.id);
    if (!call) return;
    waiting.delete(answer.id);
    if (answer.error) call.reject(new Error(answer.error.message));
    else call.resolve(answer.result);
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = ++next;
    waiting.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params }));
  });
  const page = {
    send,
    async evaluate(expression) {
      const result = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (result.exceptionDetails) throw new Error('in the page: ' + result.exceptionDetails.text);
      return result.result.value;
    },
    // Waits until `expression` is true in the page; false after `ms`.
    async until(expression, ms = 30000) {
      const end = Date.now() + ms;
      while (Date.now() < end) {
        try {
          if (await page.evaluate(expression)) return true;
        } catch {
          // the page is loading
        }
        await sleep(50);
      }
      return false;
    },
    async key(name) {
      const key = KEYS[name] || { code: 'Key' + name.toUpperCase(), keyCode: name.toUpperCase().charCodeAt(0), text: name };
      const common = { key: name, code: key.code, windowsVirtualKeyCode: key.keyCode };
      await send('Input.dispatchKeyEvent', { type: key.text ? 'keyDown' : 'rawKeyDown', text: key.text, ...common });
      await send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    },
    async go(address) {
      await send('Page.navigate', { url: address });
    },
    async screenshot() {
      return Buffer.from((await send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
    },
    close() {
      socket.close();
      child.kill();
    },
  };
  await send('Page.enable');
  await send('Runtime.enable');
  if (url) await page.go(url);
  return page;
}
