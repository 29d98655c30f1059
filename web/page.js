// The page around the game: the screen's canvas, the keys, the audio, the
// browser's storage and the sound choice. The web host (src/host/web_page.cpp)
// calls these through Module.page; the game runs in between.
Module.page = (function () {
  'use strict';
  const query = new URLSearchParams(window.location.search);
  const byId = (id) => document.getElementById(id);
  const canvas = byId('screen');
  const stage = byId('stage');
  const context = canvas.getContext('2d', { alpha: false });
  const keyQueue = [];
  const held = new Map(); // KeyboardEvent.code -> the game's key name, for the release
  let choice = -1;
  let shotCount = 0;

  // ---- The screen ----------------------------------------------------------

  // The largest 4:3 box that fits the stage, in whole CSS pixels.
  function fitScreen() {
    const w = stage.clientWidth, h = stage.clientHeight;
    const width = Math.floor(Math.min(w, (h * 4) / 3));
    canvas.style.width = width + 'px';
    canvas.style.height = Math.floor((width * 3) / 4) + 'px';
  }
  window.addEventListener('resize', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
  fitScreen();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }
  byId('fullscreen').addEventListener('click', () => {
    toggleFullscreen();
    canvas.focus();
  });

  function imageOf(pointer, width, height) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    return new ImageData(new Uint8ClampedArray(bytes), width, height);
  }

  // The canvas's picture, kept to put back only what changed, at the next
  // frame the browser draws (the game may change it more often).
  let image = null;
  let dirty = null; // the part of `image` not yet on the canvas
  function show(pointer, width, height, x, y, w, h) {
    if (!image || image.width !== width || image.height !== height) {
      image = new ImageData(width, height);
      dirty = null;
    }
    const start = y * width * 4;
    image.data.set(HEAPU8.subarray(pointer + start, pointer + start + h * width * 4), start);
    if (dirty) {
      const right = Math.max(dirty.x + dirty.w, x + w), bottom = Math.max(dirty.y + dirty.h, y + h);
      dirty.x = Math.min(dirty.x, x);
      dirty.y = Math.min(dirty.y, y);
      dirty.w = right - dirty.x;
      dirty.h = bottom - dirty.y;
      return;
    }
    dirty = { x, y, w, h };
    requestAnimationFrame(draw);
  }
  function draw() {
    if (!dirty) return;
    if (canvas.width !== image.width || canvas.height !== image.height) {
      canvas.width = image.width;
      canvas.height = image.height;
      dirty = { x: 0, y: 0, w: image.width, h: image.height };
    }
    context.putImageData(image, 0, 0, dirty.x, dirty.y, dirty.w, dirty.h);
    dirty = null;
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  byId('shot').addEventListener('click', () => {
    canvas.toBlob((blob) => download(blob, 'frostopia2-' + String(++shotCount).padStart(4, '0') + '.png'));
    canvas.focus();
  });

  // A play script's shot: the picture as an image in the page, named by its file.
  function addShot(name, pointer, width, height) {
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    picture.getContext('2d').putImageData(imageOf(pointer, width, height), 0, 0);
    const image = document.createElement('img');
    image.src = picture.toDataURL('image/png');
    image.dataset.file = name;
    image.alt = name;
    byId('shots').appendChild(image);
  }

  // ---- Keys ----------------------------------------------------------------

  // A key of the game pressed or let go, from any of the page's inputs; the
  // page's rest ends at once.
  let wake = null;
  function endRest() {
    if (wake) wake();
  }
  function pushKey(press, key) {
    keyQueue.push((press ? '+' : '-') + key);
    endRest();
  }

  const named = {
    Enter: 'Enter', Escape: 'Esc', Backspace: 'Backspace', Tab: 'Tab', ' ': 'Space',
    ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right',
  };
  function gameKey(event) {
    if (event.key in named) return named[event.key];
    if (event.key.length === 1 && event.key > ' ' && event.key <= '~') return event.key;
    return null;
  }

  const dialog = byId('choice');
  window.addEventListener('keydown', (event) => {
    unlockAudio();
    if (!dialog.hidden) return; // the sound choice's buttons take the keys
    if (event.key === 'F11') {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) return; // the browser's
    const key = held.get(event.code) || gameKey(event); // a repeat keeps the first key
    if (!key) return;
    event.preventDefault(); // no scrolling, no going back, no find
    held.set(event.code, key);
    if (!event.repeat) sound.keyAt = event.timeStamp;
    pushKey(true, key);
  });
  window.addEventListener('keyup', (event) => {
    const key = held.get(event.code);
    if (!key) return;
    event.preventDefault();
    held.delete(event.code);
    pushKey(false, key);
  });
  // Keys held when the page loses the keyboard would never come up.
  window.addEventListener('blur', () => {
    for (const key of held.values()) pushKey(false, key);
    held.clear();
  });
  canvas.addEventListener('pointerdown', () => {
    unlockAudio();
    canvas.focus();
  });
  window.addEventListener('pointerup', unlockAudio);
  window.addEventListener('touchend', unlockAudio);

  // The page's rest: a wait that a key or the pause ends at once (true when
  // one did).
  function rest(milliseconds) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        wake = null;
        resolve(false);
      }, milliseconds);
      wake = () => {
        wake = null;
        clearTimeout(timer);
        resolve(true);
      };
    });
  }

  // ---- Audio ---------------------------------------------------------------

  // The audio context is made with the game's first tone, and sounds once the
  // browser lets it: after the player's first key (other than Esc), click or
  // touch. After a second without a tone it rests (makes no samples) until
  // the next one.
  let audio = null;
  let resting = false;
  let waking = false; // resumed from its rest, and not yet running
  // What tests and benchmarks read: the context's rate (0: none made), the
  // pieces played, a key's time and the delays from keys to their tones.
  const sound = { rate: 0, played: 0, keyAt: null, delays: [] };
  const activated = () => !navigator.userActivation || navigator.userActivation.hasBeenActive;

  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    if (!audio) audio = new Context({ latencyHint: 'interactive' });
    sound.rate = audio.sampleRate;
    return audio.sampleRate;
  }
  function unlockAudio() {
    if (!activated()) return; // Esc and the like: the hint stays
    byId('hint').hidden = true;
    if (audio && audio.state === 'suspended' && !resting) audio.resume();
  }
  function audioTime() {
    if (!audio) return -1;
    if (resting) {
      resting = false;
      waking = true;
      audio.resume().finally(() => { waking = false; });
    }
    // A waking context goes on from where it stood.
    return audio.state === 'running' || waking ? audio.currentTime : -1;
  }
  function restAudio() {
    if (!audio || audio.state !== 'running') return;
    resting = true;
    audio.suspend();
  }

  function play(pointer, count, rate, frame) {
    const samples = new Float32Array(HEAPF32.buffer, pointer, count);
    const buffer = audio.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(samples);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(frame / rate);
    ++sound.played;
    noteDelay(samples, frame, rate);
  }

  // The delay from a key to the first sound after it, as scheduled: the
  // audio clock's frame at which it plays, less the frame the clock is at,
  // plus the time since the key (the device's own delay comes on top).
  function noteDelay(samples, frame, rate) {
    if (sound.keyAt === null) return;
    const first = samples.findIndex((s) => s !== 0);
    if (first < 0) return;
    const ahead = ((frame + first) / rate - audio.currentTime) * 1000;
    sound.delays.push({
      ms: performance.now() - sound.keyAt + ahead,
      device: ((audio.baseLatency || 0) + (audio.outputLatency || 0)) * 1000,
    });
    sound.keyAt = null;
    if (sound.delays.length > 100) sound.delays.shift();
  }

  // ---- Storage ---------------------------------------------------------------

  function stored(key) {
    try {
      const text = window.localStorage.getItem(key);
      if (text === null) return null;
      return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    } catch (e) {
      return null;
    }
  }
  function store(key, pointer, length) {
    let text = '';
    for (let i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[pointer + i]);
    try {
      window.localStorage.setItem(key, btoa(text));
    } catch (e) {
      console.warn('frostopia2: the browser keeps no files: ' + e);
    }
  }

  // ---- The sound choice --------------------------------------------------------

  for (const button of dialog.querySelectorAll('button')) {
    button.addEventListener('click', () => {
      unlockAudio();
      if (button.dataset.choice !== 'speaker') byId('hint').hidden = true;
      choice = button.dataset.choice === 'speaker' ? 1 : 0;
      dialog.hidden = true;
      canvas.focus();
    });
  }
  function askSoundChoice() {
    choice = -1;
    dialog.hidden = false;
    dialog.querySelector('button').focus();
  }

  // ---- The end ---------------------------------------------------------------

  function showTrace(text, status) {
    const trace = byId('trace');
    trace.textContent = text;
    trace.dataset.status = String(status);
  }
  function ended(status) {
    const message = byId('message');
    message.textContent = status === 0 ? 'The game has ended.' : 'The game has ended (status ' + status + ').';
    const again = document.createElement('button');
    again.textContent = 'Play again';
    again.addEventListener('click', () => window.location.reload());
    message.appendChild(again);
    message.hidden = false;
  }
  function fail(text, status) {
    byId('message').textContent = text;
    byId('message').hidden = false;
    showTrace(text, status);
  }

  // ---- Loading and offline -------------------------------------------------------

  // A bar while the page's files arrive: the game's WebAssembly, counted as
  // it streams in, and its packed files, counted by emscripten's loader;
  // weighed by their sizes in page-files.json.
  const loading = byId('loading');
  const got = { wasm: 0, data: 0 }; // fractions
  const sizes = { wasm: 0, data: 0 };
  function showLoading() {
    const total = sizes.wasm + sizes.data;
    const done = total > 0 ? (got.wasm * sizes.wasm + got.data * sizes.data) / total : (got.wasm + got.data) / 2;
    const percent = Math.round(Math.min(1, done) * 100);
    loading.querySelector('.fill').style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }
  fetch('page-files.json')
    .then((response) => response.json())
    .then((list) => {
      sizes.wasm = Number(list.files['frostopia2.wasm']) || 0;
      sizes.data = Number(list.files['frostopia2.data']) || 0;
      showLoading();
    })
    .catch(() => {});
  Module.setStatus = (text) => {
    const counts = /\((\d+)\/(\d+)\)/.exec(text);
    if (counts && Number(counts[2]) > 0) {
      got.data = Math.min(1, Number(counts[1]) / Number(counts[2]));
      showLoading();
    }
  };
  Module.instantiateWasm = (imports, receive) => {
    fetch('frostopia2.wasm')
      .then((response) => {
        if (!response.ok) throw new Error('HTTP status ' + response.status);
        const plain = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'));
        let seen = 0;
        const counted = new TransformStream({
          transform(chunk, controller) {
            seen += chunk.byteLength;
            const size = plain || sizes.wasm;
            if (size > 0) {
              got.wasm = Math.min(1, seen / size);
              showLoading();
            }
            controller.enqueue(chunk);
          },
        });
        const wasm = new Response(response.body.pipeThrough(counted), { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming(wasm, imports);
      })
      .then((result) => {
        got.wasm = 1;
        showLoading();
        receive(result.instance, result.module);
      }, (error) => fail('The game could not be loaded (' + error + ').', 1));
    return {}; // it comes later
  };
  Module.onRuntimeInitialized = () => {
    loading.hidden = true;
  };

  // The service worker keeps the page's files: it opens without the network.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }

  // A play script named by the page's address, fetched from beside the page
  // before the game starts. Only a plain file name is taken.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir('/run');
    const name = query.get('play');
    if (name === null) return;
    addRunDependency('play script'); // the game starts once it is there
    if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name)) {
      fail('play= takes the name of a play script beside the page', 64);
      return;
    }
    fetch(name)
      .then((response) => (response.ok ? response.text() : Promise.reject(response.status)))
      .then((text) => {
        FS.writeFile('/run/' + name, text);
        removeRunDependency('play script');
      }, (reason) => fail('cannot fetch the play script ' + name + ' (' + reason + ')', 64));
  });
  Module.canvas = canvas;
  canvas.focus();

  return {
    parameter: (name) => query.get(name) || '',
    keys: keyQueue,
    pushKey,
    rest, endRest,
    show, addShot,
    startAudio, audioTime, play, restAudio, sound,
    stored, store, askSoundChoice,
    soundChoice: () => choice,
    showTrace, ended,
  };
})();
