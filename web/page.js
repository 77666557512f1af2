// The page around the game: the canvas, the full-screen button, the loading and error messages.
// Sound starts at the first tap or key: SDL resumes the browser's audio then.
'use strict';

(function () {
  // The page's own texts in the browser's language, from the game's catalogues (page_texts.js,
  // made at build time); pt-BR falls back to pt, then to the English written here.
  const catalogues = window.RR_PAGE_TEXTS || {};
  const catalogue = (function () {
    for (const wanted of navigator.languages || [navigator.language || 'en']) {
      const code = wanted.replace('-', '_');
      for (const c of [code, code.split('_')[0]]) if (catalogues[c]) return catalogues[c];
    }
    return {};
  })();
  function tr(english) { return catalogue[english] || english; }

  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const fullscreenButton = document.getElementById('fullscreen');
  fullscreenButton.title = tr('Full screen');
  fullscreenButton.setAttribute('aria-label', fullscreenButton.title);
  messageText.textContent = tr('Loading Rope Rumble\u2026');

  function show(text) {
    messageText.textContent = text;
    message.hidden = false;
  }

  // The game draws with WebGL 2 only; say so plainly rather than fail inside the program.
  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    show(tr('Rope Rumble needs WebGL 2, which this browser does not offer or has turned off. Try a current Firefox, Chrome, Edge or Safari, or turn on hardware acceleration in the browser\'s settings.'));
    return;
  }

  // Full screen for the whole page, so the button stays there to leave it again.
  const root = document.documentElement;
  const requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  if (requestFullscreen) {
    fullscreenButton.hidden = false;
    fullscreenButton.addEventListener('click', function () {
      const inFullscreen = document.fullscreenElement || document.webkitFullscreenElement;
      if (inFullscreen) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        requestFullscreen.call(root);
      }
      canvas.focus();
    });
  }

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // `?args=--level 3 --mute` adds options to `roperumble play` (testing, a link to a level);
  // `?run=sim --autoplay --digest` runs another command instead, its output in the console.
  const query = new URLSearchParams(location.search);
  const words = (text) => (text || '').split(' ').filter(Boolean);
  const command = query.get('run') ? words(query.get('run')) : ['play'].concat(words(query.get('args')));

  window.Module = {
    canvas: canvas,
    arguments: command.concat(['--assets', '/assets']),
    // How many times the data folder reached IndexedDB (tests wait on it).
    saves: 0,
    onSaved: function (ok) { if (ok) window.Module.saves++; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (text) messageText.textContent = tr('Loading Rope Rumble\u2026') + ' ' + text.replace(/^Downloading data\.\.\. /, '');
    },
    onRuntimeInitialized: function () {
      message.hidden = true;
      canvas.focus();
    },
    onAbort: function (what) {
      show(tr('Rope Rumble stopped: %s. Reloading the page starts it again.').replace('%s', what));
    },
    onExit: function () {
      show(tr('Thanks for playing. Reload the page to play again.'));
    },
  };
  const script = document.createElement('script');
  script.src = 'roperumble.js';
  script.async = true;
  script.onerror = function () { show(tr('The game could not be downloaded. Reloading the page tries again.')); };
  document.body.appendChild(script);
})();
