// SPDX-License-Identifier: GPL-2.0-or-later
// The browser side of the web host: the canvas, the bell, the clock, the waits and the page.
// One program runs per page, so this state is the page's.

mergeInto(LibraryManager.library, {
  $augensumme: {
    width: 640,
    height: 480,
    canvas: null,
    context: null,
    sharp: null,
    sharpContext: null,
    sharpScale: 0,
    blank: true,  // whether the picture is black: opened and not yet shown, or closed
    image: null,  // the picture's pixels in the program's memory, at imageAt
    imageAt: 0,
    audio: null,
    waiter: null,
    soundBytes: null,  // bytes of crypto.getRandomValues for augensumme_sound_die
    soundNext: 0,
    listening: false,  // whether the page's resize and first-key listeners are in place
    fit: function() {
      var canvas = augensumme.canvas;
      if (!canvas) return;
      var stage = canvas.parentElement;
      var ratio = window.devicePixelRatio || 1;
      var room = Math.min(stage.clientWidth * ratio / augensumme.width,
                          stage.clientHeight * ratio / augensumme.height);
      if (!(room > 0)) return;
      // A whole-number scale in device pixels makes every picture pixel a sharp block. Where
      // it would leave much of the room empty (a phone, a small window) and in full screen the
      // picture fills the room at 4:3 instead: scaled up by the next whole number, then
      // smoothly to the final size, so pixels stay sharp and no row is lost.
      var whole = Math.floor(room);
      var full = document.fullscreenElement === stage;
      var scale = !full && whole >= 1 && whole / room >= 0.85 ? whole : room;
      var sharp = scale !== Math.floor(scale);
      var shown = canvas;
      if (sharp && augensumme.sharp) {
        var step = Math.max(1, Math.ceil(scale));
        if (augensumme.sharpScale !== step) {
          augensumme.sharpScale = step;
          augensumme.sharp.width = augensumme.width * step;
          augensumme.sharp.height = augensumme.height * step;
          augensumme.sharpContext = augensumme.sharp.getContext('2d', {alpha: false});
        }
        shown = augensumme.sharp;
      } else {
        augensumme.sharpScale = 0;
      }
      stage.classList.toggle('sharp', shown !== canvas);
      [canvas, augensumme.sharp].forEach(function(element) {
        if (!element) return;
        element.style.width = (augensumme.width * scale / ratio) + 'px';
        element.style.height = (augensumme.height * scale / ratio) + 'px';
      });
      canvas.dataset.scale = String(scale / ratio);
      augensumme.copySharp();
    },
    // The picture, scaled by the whole number of the sharp rule, into the canvas shown.
    // A blank picture is not copied: the sharp canvas is black then too (cleared when sized,
    // blanked at the close before).
    copySharp: function() {
      var context = augensumme.sharpContext;
      if (!augensumme.sharpScale || !context || augensumme.blank) return;
      context.imageSmoothingEnabled = false;
      context.drawImage(augensumme.canvas, 0, 0, augensumme.sharp.width, augensumme.sharp.height);
    },
    // Tells the page around the program; a fault of the page never reaches the program.
    tellPage: function(what) {
      if (!Module.page) return;
      try {
        Module.page[what].apply(null, Array.prototype.slice.call(arguments, 1));
      } catch (e) {
        console.error('page: ' + what + ': ' + e);
      }
    },
    unlockAudio: function() {
      // Browsers let a page start sound only after a user gesture; a key press is one.
      try {
        if (!augensumme.audio) {
          var AudioContextType = window.AudioContext || window.webkitAudioContext;
          if (AudioContextType) augensumme.audio = new AudioContextType();
        }
        if (augensumme.audio && augensumme.audio.state === 'suspended') {
          augensumme.audio.resume();
        }
      } catch (e) {
        augensumme.audio = null;
      }
    },
  },

  augensumme_open_canvas__deps: ['$augensumme'],
  augensumme_open_canvas: function(indices, palette) {
    var canvas = document.getElementById('screen');
    if (!canvas || !canvas.getContext) return 0;
    canvas.width = augensumme.width;
    canvas.height = augensumme.height;
    var context = canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    augensumme.canvas = canvas;
    augensumme.context = context;
    augensumme.sharp = document.getElementById('sharp');
    augensumme.sharpScale = 0;
    augensumme.blank = true;
    // The page saves the picture from its colour indices and palette, never from a scaled
    // copy; the memory is the program's until the canvas is let go.
    var size = augensumme.width * augensumme.height;
    Module.picture = function() {
      return {indices: HEAPU8.slice(indices, indices + size),
              palette: HEAPU8.slice(palette, palette + 48)};
    };
    if (!augensumme.listening) {
      augensumme.listening = true;
      window.addEventListener('resize', augensumme.fit);
      if (window.ResizeObserver) new ResizeObserver(augensumme.fit).observe(canvas.parentElement);
      window.addEventListener('keydown', augensumme.unlockAudio, true);
      window.addEventListener('pointerdown', augensumme.unlockAudio, true);
    }
    canvas.hidden = false;
    augensumme.fit();
    canvas.focus({preventScroll: true});
    return 1;
  },

  augensumme_present_canvas__deps: ['$augensumme'],
  augensumme_present_canvas: function(rgba) {
    if (!augensumme.context) return;
    // The canvas takes the pixels straight from the program's memory, with no copy between.
    var image = augensumme.image;
    if (!image || augensumme.imageAt !== rgba || image.data.buffer !== HEAPU8.buffer) {
      var size = augensumme.width * augensumme.height * 4;
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, size),
                            augensumme.width, augensumme.height);
      augensumme.image = image;
      augensumme.imageAt = rgba;
    }
    augensumme.context.putImageData(image, 0, 0);
    augensumme.blank = false;
    augensumme.copySharp();
    if (!augensumme.shown) {
      augensumme.shown = true;
      augensumme.tellPage('pictureShown');
    }
  },

  augensumme_close_canvas__deps: ['$augensumme'],
  augensumme_close_canvas: function() {
    if (!augensumme.context) return;
    augensumme.context.fillStyle = '#000';
    augensumme.context.fillRect(0, 0, augensumme.width, augensumme.height);
    augensumme.copySharp();
    augensumme.blank = true;
    augensumme.context = null;
    Module.picture = null;
  },

  augensumme_beep__deps: ['$augensumme'],
  augensumme_beep: function() {
    var audio = augensumme.audio;
    if (!audio || audio.state !== 'running') return;
    try {
      var now = audio.currentTime;
      var tone = audio.createOscillator();
      var gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      // Short ramps at both ends keep the tone free of clicks.
      gain.gain.setValueAtTime(0, now);
      gain.gain.linearRampToValueAtTime(0.15, now + 0.005);
      gain.gain.setValueAtTime(0.15, now + 0.245);
      gain.gain.linearRampToValueAtTime(0, now + 0.25);
      tone.connect(gain).connect(audio.destination);
      tone.start(now);
      tone.stop(now + 0.25);
    } catch (e) {
      // The bell is never an error.
    }
  },

  augensumme_local_ms: function() {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
           d.getMilliseconds();
  },

  // Sleeps until `ms` have passed or augensumme_wake is called, giving the browser the page.
  augensumme_wait__deps: ['$augensumme'],
  augensumme_wait: function(ms) {
    Asyncify.handleSleep(function(wakeUp) {
      // The page could not load around the program: it says so, and the program stays here.
      if (Module.halted) return;
      var done = false;
      var finish = function() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        augensumme.waiter = null;
        wakeUp();
      };
      var timer = setTimeout(finish, Math.max(0, ms));
      augensumme.waiter = finish;
    });
  },

  augensumme_end_run__deps: ['$augensumme', 'free'],
  augensumme_end_run: function(stackBase) {
    Asyncify.handleSleep(function() {
      // Once the frames are saved and the call into the program has returned (this job's
      // end), they are dropped: no frame of the program is live then.
      Promise.resolve().then(function() {
        var saved = Asyncify.currData;
        Asyncify.currData = null;
        Asyncify.asyncPromiseHandlers = null;  // a start's promise, which never settles
        _free(saved);
        stackRestore(stackBase);
        Module['_augensumme_run_ended']();
      });
    });
  },

  augensumme_wake__deps: ['$augensumme'],
  augensumme_wake: function() {
    var finish = augensumme.waiter;
    // Called from inside a key handler: the program resumes once the handler has returned.
    if (finish) Promise.resolve().then(finish);
  },

  augensumme_write_terminal: function(text, length) {
    var terminal = document.getElementById('terminal');
    var line = UTF8ToString(text, length);
    if (terminal) {
      terminal.hidden = false;
      terminal.textContent += line;
    }
  },

  augensumme_write_error_log: function(text, length) {
    console.error(UTF8ToString(text, length));
  },

  augensumme_show_screen__deps: ['$augensumme'],
  augensumme_show_screen: function(screen, mode, runLength) {
    // The codes and the calls are the page's contract (web/contract.js).
    augensumme.tellPage('screen', screen, mode, runLength);
  },

  augensumme_throw_shown__deps: ['$augensumme'],
  augensumme_throw_shown: function(number, die1, die2, sum, source) {
    augensumme.tellPage('throwShown', number, die1, die2, sum,
                        source ? 'Zufallsgenerator' : 'Uhr');
  },

  // A die of the browser's generator: the page's own where it offers one, else 1 + a byte of
  // crypto.getRandomValues below 252 (the largest multiple of 6) modulo 6, the rest thrown away.
  augensumme_sound_die__deps: ['$augensumme'],
  augensumme_sound_die: function() {
    if (Module.page && typeof Module.page.soundDie === 'function') {
      var die = Module.page.soundDie();
      if (die >= 1 && die <= 6 && die === Math.floor(die)) return die;
      console.error('page: soundDie gave ' + die + ', not a die');
    }
    if (!augensumme.soundBytes) {
      augensumme.soundBytes = new Uint8Array(256);
      augensumme.soundNext = augensumme.soundBytes.length;
    }
    for (;;) {
      if (augensumme.soundNext >= augensumme.soundBytes.length) {
        crypto.getRandomValues(augensumme.soundBytes);
        augensumme.soundNext = 0;
      }
      var b = augensumme.soundBytes[augensumme.soundNext++];
      if (b < 252) return 1 + b % 6;
    }
  },

  augensumme_show_state__deps: ['$augensumme'],
  augensumme_show_state: function(running) {
    if (running) {
      augensumme.tellPage('started');
    } else {
      augensumme.tellPage('ended');
    }
    var ended = document.getElementById('ended');
    if (ended) ended.hidden = !!running;
    // A page that failed to load around the program keeps saying so.
    if (document.body.dataset.state !== 'failed') {
      document.body.dataset.state = running ? 'running' : 'ended';
    }
    if (running) {
      var terminal = document.getElementById('terminal');
      if (terminal) {
        terminal.textContent = '';
        terminal.hidden = true;
      }
    } else {
      var button = document.getElementById('restart');
      if (button) button.focus();
    }
  },
});
