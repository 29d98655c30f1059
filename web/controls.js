// The game's keys from a touch screen and from gamepads.
//
// Touch: on a touch device the page shows controls for the arrows, Enter and
// Esc (elements with a data-key attribute); a finger on one is that key's
// press and its lifting the release, and a finger sliding from one to
// another moves the press along. The keyboard control brings up the device's
// keyboard for what the game asks to be typed (save names, numbers, cheat
// codes).
//
// Gamepads with the standard mapping, as the window maps them: the d-pad is
// the arrows, the south button Enter, the east button and Start Esc, Back the
// pause.
(function () {
  'use strict';
  const byId = (id) => document.getElementById(id);
  const dialog = byId('choice');

  // While the sound choice is open its buttons take the keys: the arrows
  // move between them and Enter picks one.
  function choose(key) {
    const buttons = Array.from(dialog.querySelectorAll('button'));
    const at = buttons.indexOf(document.activeElement);
    if (key === 'Up' || key === 'Down') {
      const step = key === 'Up' ? -1 : 1;
      buttons[(Math.max(at, 0) + step + buttons.length) % buttons.length].focus();
    } else if (key === 'Enter') {
      buttons[Math.max(at, 0)].click();
    }
  }
  function pressKey(press, key) {
    if (!dialog.hidden) {
      if (press) choose(key);
      return;
    }
    if (press && Module.pause.byPlayer()) return; // presses are not the game's meanwhile
    Module.page.pushKey(press, key);
  }

  // ---- Touch -------------------------------------------------------------------

  const pad = byId('touch');
  const touching = new Map(); // pointerId -> the data-key under that finger
  function showTouchControls() {
    document.documentElement.classList.add('touch');
    pad.hidden = false;
  }
  if (window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0) showTouchControls();
  window.addEventListener('touchstart', showTouchControls, { passive: true });

  function keyAt(x, y) {
    const element = document.elementFromPoint(x, y);
    const control = element && element.closest('#touch [data-key]');
    return control ? control.dataset.key : null;
  }
  function moveFinger(event) {
    const key = event.type === 'pointerup' || event.type === 'pointercancel' ? null
      : keyAt(event.clientX, event.clientY);
    const was = touching.get(event.pointerId) || null;
    if (key === was) return;
    if (was) pressKey(false, was);
    if (key) {
      touching.set(event.pointerId, key);
      pressKey(true, key);
    } else {
      touching.delete(event.pointerId);
    }
    for (const control of pad.querySelectorAll('[data-key]')) {
      control.classList.toggle('down', Array.from(touching.values()).includes(control.dataset.key));
    }
  }
  // The controls never take the focus (the keyboard's field keeps it).
  pad.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('button')) return;
    event.preventDefault();
    if (event.target.closest('[data-key]')) moveFinger(event);
  });
  for (const type of ['pointermove', 'pointerup', 'pointercancel']) {
    pad.addEventListener(type, (event) => {
      if (touching.has(event.pointerId)) moveFinger(event);
    });
  }
  pad.addEventListener('contextmenu', (event) => event.preventDefault());
  byId('screen').addEventListener('contextmenu', (event) => event.preventDefault());

  // The device's keyboard types into a field of its own; each character (and
  // Backspace) goes to the game as a tap of that key. Enter comes as a key.
  // The field keeps one space, so that Backspace always has something to take.
  const typing = byId('typing');
  const kKept = ' ';
  typing.value = kKept;
  byId('keyboard').addEventListener('click', () => {
    if (document.activeElement === typing) {
      typing.blur();
    } else {
      typing.focus();
      typing.setSelectionRange(kKept.length, kKept.length);
    }
  });
  function tap(key) {
    pressKey(true, key);
    pressKey(false, key);
  }
  typing.addEventListener('input', (event) => {
    if (event.inputType === 'deleteContentBackward') {
      tap('Backspace');
    } else {
      for (const c of event.data || '') if (c >= ' ' && c <= '~') tap(c === ' ' ? 'Space' : c);
    }
    typing.value = kKept;
  });
  byId('pause-control').addEventListener('click', () => Module.pause.toggle());

  // ---- Gamepads --------------------------------------------------------------------

  const kButtons = { 0: 'Enter', 1: 'Esc', 9: 'Esc', 12: 'Up', 13: 'Down', 14: 'Left', 15: 'Right' };
  const kBack = 8;
  const held = new Map(); // gamepad index -> the buttons pressed when last looked at
  let polling = null;

  function readPads() {
    const pads = Array.from((navigator.getGamepads && navigator.getGamepads()) || [])
      .filter((p) => p && p.connected && p.mapping === 'standard');
    for (const p of pads) {
      const before = held.get(p.index) || new Set();
      const now = new Set();
      p.buttons.forEach((button, i) => {
        if (button.pressed) now.add(i);
      });
      for (const i of now) {
        if (before.has(i)) continue;
        if (i === kBack) Module.pause.toggle();
        else if (i in kButtons) pressKey(true, kButtons[i]);
      }
      for (const i of before) if (!now.has(i) && i in kButtons) pressKey(false, kButtons[i]);
      held.set(p.index, now);
    }
    if (pads.length === 0) stopPolling();
  }
  function stopPolling() {
    clearInterval(polling);
    polling = null;
    for (const buttons of held.values()) {
      for (const i of buttons) if (i in kButtons) pressKey(false, kButtons[i]);
    }
    held.clear();
  }
  // A gamepad is looked at every 16 ms, and only while one is there.
  window.addEventListener('gamepadconnected', () => {
    if (polling === null) polling = setInterval(readPads, 16);
  });
})();
