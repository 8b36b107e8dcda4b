// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: buttons for its keys and a tap on the picture, full screen,
// saving the picture and the throws, the statistics beside the picture, announcements for
// screen readers, and the offline cache. The program tells the page through Module.page.
'use strict';

var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
  // The code compiled since the page began (index.html), or compiled now from its bytes when
  // the server does not say it is WebAssembly.
  instantiateWasm: function(imports, receive) {
    var compiled = typeof augensummeWasm !== 'undefined' && augensummeWasm;
    Promise.resolve(compiled).then(function(module) {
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
  var WAYS = S.WAYS;
  var FIVE_EACH = S.FIVE_EACH;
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

  // A focused button keeps Enter and Space for pressing it; every other key goes on to the
  // program. Registered before the program's own listener, so it runs first.
  window.addEventListener('keydown', function(event) {
    if (event.target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) {
      event.stopImmediatePropagation();
    }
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
  // Beside a picture on a small landscape screen the panel would leave the picture too
  // little room: it starts hidden there.
  showStats(!window.matchMedia('(orientation: landscape) and (max-width: 999px)').matches);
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

  var throws = [];  // every throw of the program's run: count, die 1, die 2, sum
  var counts = new Array(11).fill(0);
  var tallied = 0;  // throws in `counts`, since the tally was last emptied
  var runLength = 1;  // the board's first throws that come without a key wait

  var decimal = S.decimal;
  function percent(value) {
    return decimal(value, 1) + ' %';
  }

  var rows = $('stats-rows');
  for (var sum = 2; sum <= 12; ++sum) {
    var row = rows.insertRow();
    row.insertCell().textContent = String(sum);
    for (var i = 0; i < 3; ++i) row.insertCell();
    row.cells[3].textContent = WAYS[sum - 2] + '/36';
    row.insertCell();
  }

  var SVG = 'http://www.w3.org/2000/svg';
  function svg(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }

  // Bars of the relative frequencies, the theoretical distribution drawn over them.
  function drawChart() {
    var chart = $('chart');
    chart.textContent = '';
    var top = 1 / 6;
    counts.forEach(function(count) { if (tallied) top = Math.max(top, count / tallied); });
    var height = 90;
    var points = [];
    for (var k = 0; k < 11; ++k) {
      var x = 10 + k * 20;
      var share = tallied ? counts[k] / tallied : 0;
      var barHeight = (share / top) * height;
      chart.appendChild(svg('rect', {x: x + 2, y: height - barHeight, width: 16,
                                     height: barHeight, fill: '#55f'}));
      points.push((x + 10) + ',' + (height - (WAYS[k] / 36 / top) * height));
      var label = svg('text', {x: x + 10, y: 105, 'text-anchor': 'middle', 'font-size': 9,
                               fill: '#aaa'});
      label.textContent = String(k + 2);
      chart.appendChild(label);
    }
    chart.appendChild(svg('polyline', {points: points.join(' '), fill: 'none', stroke: '#ff5',
                                       'stroke-width': 1.5}));
    points.forEach(function(point) {
      var xy = point.split(',');
      chart.appendChild(svg('circle', {cx: xy[0], cy: xy[1], r: 2, fill: '#ff5'}));
    });
  }

  function render() {
    if (!controlsShown) return;  // showControls renders them
    var expected = S.expectedCounts(tallied);
    for (var k = 0; k < 11; ++k) {
      var cells = rows.rows[k].cells;
      cells[1].textContent = String(counts[k]);
      cells[2].textContent = tallied ? percent((100 * counts[k]) / tallied) : '–';
      cells[4].textContent = decimal(expected[k], 1);
    }
    var chi = S.chiSquared({counts: counts, n: tallied});
    $('stats-n').textContent = String(tallied);
    $('stats-chi').textContent = tallied ? decimal(chi, 2) : '–';
    // The chi-squared distribution fits only once every sum expects five throws or more.
    $('stats-note').textContent = tallied && tallied < FIVE_EACH ?
        'Unter 180 Würfen erwartet eine Summe weniger als 5 Würfe: χ² ist dann nur grob.' : '';
    drawChart();
  }

  var announcer = $('announce');
  function announce(text) { announcer.textContent = text; }

  function describeRun() {
    var most = 0;
    for (var k = 1; k < 11; ++k) if (counts[k] > counts[most]) most = k;
    return tallied + ' Würfe. Am häufigsten Summe ' + (most + 2) + ' mit ' + counts[most] +
           ' Würfen.';
  }

  onPress($('save-csv'), function() {
    var lines = ['Wurf;Würfel 1;Würfel 2;Summe'];
    for (var k = 0; k < throws.length; k += 4) lines.push(throws.slice(k, k + 4).join(';'));
    download(new Blob(['\uFEFF' + lines.join('\r\n') + '\r\n'], {type: 'text/csv;charset=utf-8'}),
             fileName('csv'));
  });

  // ---- What the program tells the page

  Module.page = {
    // A new run of the program: no throws yet.
    started: function() {
      throws.length = 0;
    },
    // The screen it turns to: 'title' (its tally emptied), 'board' (of a mode 1-3, whose
    // first `boardRun` throws come at once), 'prompt' or 'ended'.
    screen: function(name, boardMode, boardRun) {
      canvas.setAttribute('aria-label', SCREENS[name].replace('MODE', MODES[boardMode] || ''));
      $('save-picture').disabled = name === 'ended';
      if (name === 'board') runLength = boardRun;
      if (name === 'title') {
        counts.fill(0);
        tallied = 0;
        render();
      }
    },
    pictureShown: function() {
      requestAnimationFrame(function() { requestAnimationFrame(showControls); });
    },
    throwShown: function(count, die1, die2, sum) {
      throws.push(count, die1, die2, sum);
      counts[sum - 2] += 1;
      tallied += 1;
      // Mode 3's first run is drawn as fast as it can be: the page waits for its end.
      if (count < runLength) return;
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
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('sw.js').catch(function(error) {
        console.warn('offline cache unavailable: ' + error.message);
      });
    });
  }
})();
