// The pause, as in the window: the Pause key (or the gamepad's Back, or the
// pause control) stops the game until it is pressed again, and so does the
// page's being hidden or losing the focus it had, unless a play script drives
// the game. While it holds the web host keeps the clock still
// (Module.pause.holds), presses are not the game's (releases still are), and
// the page dims the picture under the word PAUSED: its own element over the
// canvas, never the game's screen.
Module.pause = (function () {
  'use strict';
  const scripted = new URLSearchParams(window.location.search).has('play');
  const overlay = document.getElementById('paused');
  let byPlayer = false;
  let hadFocus = document.hasFocus();
  let focusLost = false;

  const away = () => !scripted && (document.hidden || focusLost);
  const holds = () => byPlayer || away();
  // The page's rest ends: the game stops, or goes on, at its next refresh.
  function update() {
    overlay.hidden = !holds();
    Module.page.endRest();
  }
  function toggle() {
    byPlayer = !byPlayer;
    update();
  }

  // Ahead of the page's key handler (capture on the window): the Pause key
  // is the page's, and while the player has paused no press reaches the game.
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Pause') {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (!event.repeat) toggle();
    } else if (byPlayer && event.key !== 'F11') {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);
  window.addEventListener('focus', () => {
    hadFocus = true;
    focusLost = false;
    update();
  });
  window.addEventListener('blur', () => {
    focusLost = hadFocus;
    update();
  });
  document.addEventListener('visibilitychange', update);
  update();

  return { toggle, holds, byPlayer: () => byPlayer };
})();
