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
  let audio = null;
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

  function show(pointer, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(imageOf(pointer, width, height), 0, 0);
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

  // A key of the game pressed or let go, from any of the page's inputs.
  function pushKey(press, key) {
    keyQueue.push((press ? '+' : '-') + key);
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
    startAudio();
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
    startAudio();
    canvas.focus();
  });

  // ---- Audio ---------------------------------------------------------------

  // Browsers let a page sound only after the player's first key or click.
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) audio = new Context();
    if (audio.state === 'suspended') audio.resume();
    byId('hint').hidden = true;
  }

  function play(pointer, count, rate, when) {
    const buffer = audio.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(new Float32Array(HEAPF32.buffer, pointer, count));
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(when);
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
      startAudio();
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
    show, addShot,
    audioTime: () => (audio && audio.state === 'running' ? audio.currentTime : -1),
    play, stored, store, askSoundChoice,
    soundChoice: () => choice,
    showTrace, ended,
  };
})();
