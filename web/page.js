// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: buttons for its keys and a tap on the picture, full screen,
// saving the picture and the throws, the statistics beside the picture with many throws at
// once, the worksheet to print, announcements for screen readers, and the offline cache. The
// program tells the page through Module.page; the statistics, charts, throw list and the
// feeder of many throws are scripts of their own.
'use strict';

var Module = {
  // Set by the program while its picture is open: the picture's colour indices and palette.
  picture: null,
  // Set below: what the program tells the page.
  page: null,
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
  // The code compiled since the page began (index.html), or compiled now from its bytes when
  // the server does not say it is WebAssembly.
  instantiateWasm: function(imports, receive) {
    var compiled = typeof augensummeWasm !== 'undefined' && augensummeWasm;
    Promise.resolve(compiled).then(function(module) {
      if (!module && typeof augensummeSingleFile !== 'undefined') {
        throw new Error('this browser cannot unpack the code in the file (DecompressionStream)');
      }
      return module || fetch('augensumme.wasm').then(function(response) {
        return response.arrayBuffer();
      }).then(function(bytes) { return WebAssembly.compile(bytes); });
    }).then(function(module) {
      return WebAssembly.instantiate(module, imports).then(function(instance) {
        receive(instance, module);
      });
    }).catch(function(error) {
      console.error('the program could not be loaded: ' + error);
    });
    return {};
  },
};

(function() {
  var $ = function(id) { return document.getElementById(id); };
  var canvas = $('screen');
  var S = window.AugensummeStatistics;
  var MODES = ['', 'mit Pausen', 'ohne Pausen', 'automatisch'];
  var SCREENS = {
    title: 'Titel: Zwei Würfel werden geworfen. Mögliche Augensumme: 2 bis 12. ' +
           'Bitte 1, 2 oder 3 wählen: 1 mit Pausen, 2 ohne Pausen, 3 automatisch.',
    board: 'Spielbrett (MODE): die Würfel, ihre Summe und ein Histogramm der Augensummen ' +
           '2 bis 12. Jede Taste wirft, Abbruch mit Esc.',
    prompt: 'Nochmals? Tippen Sie j oder n ein.',
    ended: 'Das Programm ist beendet.',
  };

  // ---- The program's keys from buttons and taps

  // A button types its key as the keyboard would, through the same mapping.
  function typeKey(key, code) {
    window.dispatchEvent(new KeyboardEvent('keydown', {key: key, code: code, cancelable: true}));
  }

  // A focused button keeps Enter and Space for pressing it, a focused list of choices every
  // key but Tab and Esc for choosing, a scrolling box its scrolling keys; every other key goes
  // on to the program. Registered before the program's own listener, so it runs first.
  var SCROLL_KEYS = ['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End'];
  window.addEventListener('keydown', function(event) {
    var target = event.target;
    var kept = target instanceof HTMLButtonElement ? event.key === 'Enter' || event.key === ' '
             : target instanceof HTMLSelectElement ? event.key !== 'Tab' && event.key !== 'Escape'
             : target instanceof HTMLElement && target.dataset.scrollKeys !== undefined ?
                 SCROLL_KEYS.indexOf(event.key) >= 0
             : false;
    if (kept) event.stopImmediatePropagation();
  }, true);

  // After a click or tap the keyboard belongs to the picture again, so a blank typed next
  // is a throw, not a second press of the button; keyboard presses keep the focus.
  function onPress(button, action) {
    button.addEventListener('click', function(event) {
      action();
      if (event.detail > 0 && !button.disabled) canvas.focus({preventScroll: true});
    });
  }

  document.querySelectorAll('#keys button').forEach(function(button) {
    onPress(button, function() { typeKey(button.dataset.key, button.dataset.code); });
  });
  // The picture is whichever canvas is shown; the black around it takes no key.
  [canvas, $('sharp')].forEach(function(picture) {
    picture.addEventListener('click', function() {
      typeKey(' ', 'Space');
      canvas.focus({preventScroll: true});
    });
  });

  function toggle(button, bodyClass, on) {
    document.body.classList.toggle(bodyClass, on);
    button.setAttribute('aria-pressed', String(on));
  }
  var coarse = window.matchMedia('(pointer: coarse)').matches;
  toggle($('show-keys'), 'keys-on', coarse);
  onPress($('show-keys'), function() {
    toggle($('show-keys'), 'keys-on', !document.body.classList.contains('keys-on'));
  });
  function showStats(on) {
    document.body.classList.toggle('stats-off', !on);
    $('show-stats').setAttribute('aria-pressed', String(on));
  }
  // Beside a picture on a landscape screen up to a laptop's the panel would leave the picture
  // too little room (on a 1024 x 768 tablet with the keys, about half): it starts folded there.
  showStats(!window.matchMedia('(orientation: landscape) and (max-width: 1279px)').matches);
  onPress($('show-stats'), function() {
    showStats(document.body.classList.contains('stats-off'));
  });

  // ---- Full screen: the picture alone, at 4:3, scaled by the host's sharp rule

  var stage = $('stage');
  if (!stage.requestFullscreen) $('fullscreen').hidden = true;
  onPress($('fullscreen'), function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      stage.requestFullscreen().catch(function() {});
    }
  });

  // ---- Downloads

  function two(n) { return String(n).padStart(2, '0'); }
  // augensumme-YYYY-MM-DD-HHMMSS, in local time, as the desktop names its screenshots.
  function fileName(extension) {
    var d = new Date();
    return 'augensumme-' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' +
           two(d.getDate()) + '-' + two(d.getHours()) + two(d.getMinutes()) +
           two(d.getSeconds()) + '.' + extension;
  }

  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  }

  function zlib(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Response(stream).arrayBuffer();
  }

  // The PNG writer is fetched the first time it is needed, never on the way to the picture.
  var pngWriter = null;
  function loadPngWriter() {
    pngWriter = pngWriter || new Promise(function(resolve, reject) {
      if (window.AugensummePng) return resolve(window.AugensummePng);  // the page in one file
      var script = document.createElement('script');
      script.src = 'png.js';
      script.onload = function() { resolve(window.AugensummePng); };
      script.onerror = function() {
        pngWriter = null;
        reject(new Error('png.js could not be loaded'));
      };
      document.head.appendChild(script);
    });
    return pngWriter;
  }

  onPress($('save-picture'), function() {
    var picture = Module.picture && Module.picture();
    if (!picture) return;
    var name = fileName('png');
    loadPngWriter().then(function(writer) {
      return writer.encode(640, 480, picture.indices, picture.palette, -1,
                           typeof CompressionStream === 'function' ? zlib : writer.storedZlib);
    }).then(function(png) {
      download(new Blob([png], {type: 'image/png'}), name);
    }).catch(function(error) {
      console.error('Bild speichern: ' + error.message);
    });
  });

  // ---- Throws and statistics

  var store = new AugensummeThrows.ThrowStore();  // every throw of the program's run
  var session = 0;  // the number of the session the next throws belong to, from 1
  var sessionOpen = false;  // whether a throw has come since the tally was last emptied
  var sessionStart = 0;  // the store's index of the tally's first throw
  var tally = S.emptyTally();  // the program's tally: the throws since the title
  var runLength = 1;  // the board's first throws that come without a key wait
  var boardMode = 0;  // the board's mode 1-3, 0 off the board
  var waitsForKeys = false;  // the board takes a key for every throw now
  var lawSum = 7;  // the sum of the law-of-large-numbers chart

  var decimal = S.decimal;
  function percent(value) {
    return decimal(value, 1) + ' %';
  }

  var rows = $('stats-rows');
  for (var sum = 2; sum <= 12; ++sum) {
    var row = rows.insertRow();
    row.insertCell().textContent = String(sum);
    for (var i = 0; i < 3; ++i) row.insertCell();
    row.cells[3].textContent = S.WAYS[sum - 2] + '/36';
    row.insertCell();
    var option = document.createElement('option');
    option.value = option.textContent = String(sum);
    $('law-sum').appendChild(option);
  }
  $('law-sum').value = String(lawSum);

  var list = new AugensummeThrows.ThrowList($('throw-list'), store);

  // One sum is chosen on the whole page: the pooled results (pool_panel.js) follow it and lead
  // it through the event augensumme-sum.
  function chooseSum(sum) {
    if (sum === lawSum) return;
    lawSum = sum;
    $('law-sum').value = String(sum);
    render();
    window.dispatchEvent(new CustomEvent('augensumme-sum', {detail: sum}));
  }
  window.addEventListener('augensumme-sum', function(event) { chooseSum(event.detail); });
  $('law-sum').addEventListener('change', function() { chooseSum(Number(this.value)); });

  var law = null;  // the session's relative frequencies of lawSum
  function drawCharts() {
    AugensummeCharts.drawBars($('chart'), tally, {selected: lawSum, onSelect: chooseSum});
    // Read once as the session grows; anew for another sum or session.
    if (!law || law.sum !== lawSum || law.start !== sessionStart || law.length > tally.n) {
      law = new AugensummeCharts.Convergence(lawSum);
      law.start = sessionStart;
    }
    var points = law.extend(tally.n, function(i) { return store.sum(sessionStart + i); });
    AugensummeCharts.drawConvergence($('law'), points, lawSum, tally.n);
    $('law-sum-print').textContent = String(lawSum);
  }

  var lastRender = 0;
  var renderTimer = null;
  function render() {
    if (!controlsShown) return;  // showControls renders them
    clearTimeout(renderTimer);
    renderTimer = null;
    var expected = S.expectedCounts(tally.n);
    for (var k = 0; k < 11; ++k) {
      var cells = rows.rows[k].cells;
      cells[1].textContent = String(tally.counts[k]);
      cells[2].textContent = tally.n ? percent((100 * tally.counts[k]) / tally.n) : '–';
      cells[4].textContent = decimal(expected[k], 1);
    }
    var chi = S.chiSquared(tally);
    $('stats-n').textContent = String(tally.n);
    $('stats-chi').textContent = tally.n ? decimal(chi, 2) : '–';
    var pValue = S.chiSquaredPValue(chi);
    $('stats-p').textContent = tally.n ?
        ', p = ' + (pValue < 0.001 ? 'unter 0,001' : decimal(pValue, 3)) : '';
    $('stats-reading').textContent = tally.n ?
        (S.isNoticeable(chi) ? 'Über' : 'Unter') + ' dem kritischen Wert 18,31 (5 %): ' +
        S.reading(chi) + '.' : '';
    // The chi-squared distribution fits only once every sum expects five throws or more.
    $('stats-note').textContent = tally.n && tally.n < S.FIVE_EACH ?
        'Unter 180 Würfen erwartet eine Summe weniger als 5 Würfe: χ² ist dann nur grob.' : '';
    drawCharts();
    list.draw();
    noteForPrint();
    if (feeder.running) $('many-progress').value = feeder.done / feeder.total;
    lastRender = performance.now();  // from its end: a long render leaves the page its time
  }
  // During many throws: at most every 100 ms, so the page keeps up with the program.
  function renderSoon() {
    if (renderTimer !== null) return;
    renderTimer = setTimeout(render, Math.max(0, lastRender + 100 - performance.now()));
  }

  var announcer = $('announce');
  function announce(text) { announcer.textContent = text; }

  function describeRun() {
    var most = 0;
    for (var k = 1; k < 11; ++k) if (tally.counts[k] > tally.counts[most]) most = k;
    return tally.n + ' Würfe. Am häufigsten Summe ' + (most + 2) + ' mit ' + tally.counts[most] +
           ' Würfen.';
  }

  onPress($('save-csv'), function() {
    download(new Blob([store.csv()], {type: 'text/csv;charset=utf-8'}), fileName('csv'));
  });

  // ---- Many throws at once

  var manyButtons = document.querySelectorAll('#many button');
  var feeder = new AugensummeManyThrows({
    typeBlank: function() { typeKey(' ', 'Space'); },
    onProgress: renderSoon,
    onEnd: function(done, total, stopped) {
      manyButtons.forEach(function(b) { b.setAttribute('aria-pressed', 'false'); });
      $('many-progress').hidden = true;
      renderSoon();
      announce((stopped ? 'Angehalten nach ' + done + ' von ' + total + ' Würfen. ' : '') +
               describeRun());
    },
  });
  manyButtons.forEach(function(button) {
    button.setAttribute('aria-pressed', 'false');
    onPress(button, function() {
      if (feeder.running) {
        feeder.stop();  // a second press stops the run
        return;
      }
      if (!waitsForKeys) return;
      button.setAttribute('aria-pressed', 'true');
      $('many-progress').value = 0;
      $('many-progress').hidden = false;
      feeder.start(Number(button.dataset.throws));
    });
  });
  // Esc stops the run, and goes on to the program, which leaves the board.
  window.addEventListener('keydown', function(event) {
    if (event.key === 'Escape') feeder.stop();
  }, true);

  function showMany() {
    $('many').hidden = boardMode !== 2 && boardMode !== 3;
    manyButtons.forEach(function(b) { b.disabled = !waitsForKeys && !feeder.running; });
  }

  // ---- The worksheet: the date and the number of throws under the print

  function noteForPrint() {
    var d = new Date();
    $('print-footer').textContent = 'Zwei Würfel werden geworfen · ' + two(d.getDate()) + '.' +
        two(d.getMonth() + 1) + '.' + d.getFullYear() + ', ' + two(d.getHours()) + ':' +
        two(d.getMinutes()) + ' Uhr · ' + tally.n + ' Würfe';
  }
  window.addEventListener('beforeprint', render);
  onPress($('print'), function() {
    render();
    window.print();
  });

  // ---- What the program tells the page

  Module.page = {
    // A new run of the program: no throws yet.
    started: function() {
      store.clear();
      session = 0;
      sessionOpen = false;
      sessionStart = 0;
      list.startAt(0);
    },
    // The screen it turns to: 'title' (its tally emptied), 'board' (of a mode 1-3, whose
    // first `boardRun` throws come at once), 'prompt' or 'ended'.
    screen: function(name, mode, boardRun) {
      canvas.setAttribute('aria-label', SCREENS[name].replace('MODE', MODES[mode] || ''));
      $('save-picture').disabled = name === 'ended';
      boardMode = name === 'board' ? mode : 0;
      if (name === 'board') runLength = boardRun;
      // Mode 3 takes keys once its first run is done.
      waitsForKeys = name === 'board' && mode === 2;
      if (name !== 'board') feeder.stop();
      if (name === 'title') {
        tally = S.emptyTally();
        sessionOpen = false;
        sessionStart = store.length;
        list.startAt(sessionStart);
        render();
      }
      showMany();
    },
    pictureShown: function() {
      requestAnimationFrame(function() { requestAnimationFrame(showControls); });
    },
    throwShown: function(count, die1, die2, sum) {
      if (!sessionOpen) {
        session += 1;
        sessionOpen = true;
      }
      store.add(session, count, die1, die2);
      S.addSum(tally, sum);
      if (feeder.running) {
        feeder.throwShown();
        if (feeder.running) renderSoon();
        return;
      }
      // Mode 3's first run is drawn as fast as it can be: the page waits for its end.
      if (count < runLength) return;
      if (!waitsForKeys) {
        waitsForKeys = boardMode === 2 || boardMode === 3;
        showMany();
      }
      render();
      if (runLength > 1 && count === runLength) {
        announce(describeRun());
      } else {
        announce('Wurf ' + count + ': Würfel 1: ' + die1 + ', Würfel 2: ' + die2 + ', Summe ' +
                 sum);
      }
    },
  };

  // The controls are laid out and filled once the program's first picture is up (the next
  // frame's callbacks run after the frame that paints it), or without it when it never comes.
  var controlsShown = false;
  function showControls() {
    if (controlsShown) return;
    controlsShown = true;
    render();
    document.body.classList.add('ready');
  }
  setTimeout(showControls, 3000);

  $('restart').addEventListener('click', function() {
    Module.ccall('augensumme_start', null, [], [], {async: true});
  });

  // ---- Offline: the service worker keeps the page's files

  // Registered once the page has loaded, so that filling the cache never delays the picture.
  // The page in one file (augensumme.html) is no installed app: it has no worker to register.
  if ('serviceWorker' in navigator && window.isSecureContext &&
      typeof augensummeSingleFile === 'undefined') {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('sw.js').catch(function(error) {
        console.warn('offline cache unavailable: ' + error.message);
      });
    });
  }
})();
