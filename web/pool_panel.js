// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln": a class's throw lists, picked or dropped (CSV files of this page or of
// the desktop program, the replay tool's --throws lines, .zip archives of them), one row per
// file and the pool of all, with the pool's bar chart and each file's relative frequency of the
// chosen sum against its number of throws, so that the results are seen to scatter and the
// pool to close in on the probability.
(function() {
  'use strict';
  var S = window.AugensummeStatistics;
  var P = window.AugensummePool;
  var Z = window.AugensummeUnzip;
  var $ = function(id) { return document.getElementById(id); };
  var pool = new P.Pool();
  var SVG = 'http://www.w3.org/2000/svg';

  function svg(parent, name, attributes, text) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    if (text !== undefined) element.textContent = text;
    parent.appendChild(element);
    return element;
  }

  function chosenSum() {
    return Number($('pool-sum').value);
  }

  function share(value) {
    return Number.isNaN(value) ? '–' : S.decimal(100 * value, 1) + '\u00a0%';
  }
  function chi(value) {
    return Number.isNaN(value) ? '–' : S.decimal(value, 2);
  }

  function cell(row, text, header) {
    var c = document.createElement(header ? 'th' : 'td');
    if (header) c.scope = 'row';
    c.textContent = text;
    row.appendChild(c);
    return c;
  }

  // The pool's relative frequencies as bars, fair dice's as points on a line.
  function drawBars(tally) {
    var chart = $('pool-bars');
    chart.textContent = '';
    var top = 1 / 6;
    var shares = S.relativeFrequencies(tally);
    shares.forEach(function(s) { if (s > top) top = s; });
    var points = [];
    for (var k = 0; k < 11; ++k) {
      var x = 10 + k * 20;
      var h = tally.n ? (shares[k] / top) * 90 : 0;
      svg(chart, 'rect', {x: x + 2, y: 90 - h, width: 16, height: h, 'class': 'bar'});
      points.push(x + 10 + ',' + (90 - (S.WAYS[k] / 36 / top) * 90));
      svg(chart, 'text', {x: x + 10, y: 105, 'text-anchor': 'middle', 'font-size': 9}, k + 2);
    }
    svg(chart, 'polyline', {points: points.join(' '), 'class': 'theory'});
  }

  // Each file's relative frequency of the sum against its throws (a logarithmic axis), the
  // pool's as a larger point, the probability as a line and its band p ± 2·√(p(1−p)/n).
  function drawScatter(rows, pooled, sum) {
    var chart = $('pool-scatter');
    chart.textContent = '';
    var p = S.probability(sum);
    var most = Math.max(10, pooled.n);
    var decades = Math.ceil(Math.log10(most));
    var left = 28;
    var width = 186;
    var xOf = function(n) { return left + (Math.log10(n) / decades) * width; };
    var yOf = function(value) { return 90 - value * 90 / Math.max(0.5, 2 * p); };
    var upper = [];
    var lower = [];
    for (var i = 0; i <= 40; ++i) {
      var n = Math.pow(10, (i / 40) * decades);
      var b = S.band(p, n);
      upper.push(xOf(n) + ',' + yOf(b.high));
      lower.unshift(xOf(n) + ',' + yOf(b.low));
    }
    svg(chart, 'polygon', {points: upper.concat(lower).join(' '), 'class': 'band'});
    svg(chart, 'line', {x1: left, x2: left + width, y1: yOf(p), y2: yOf(p), 'class': 'theory'});
    for (var d = 0; d <= decades; ++d) {
      svg(chart, 'text', {x: xOf(Math.pow(10, d)), y: 104, 'text-anchor': 'middle',
                          'font-size': 8}, String(Math.pow(10, d)));
    }
    svg(chart, 'text', {x: left - 3, y: yOf(p) + 3, 'text-anchor': 'end', 'font-size': 8},
        S.decimal(100 * p, 1) + '%');
    rows.forEach(function(row) {
      if (row.n) svg(chart, 'circle', {cx: xOf(row.n), cy: yOf(row.share), r: 2.5,
                                       'class': 'file'});
    });
    if (pooled.n) {
      svg(chart, 'circle', {cx: xOf(pooled.n), cy: yOf(S.relativeFrequency(pooled, sum)), r: 4,
                            'class': 'pooled'});
    }
  }

  function render() {
    var sum = chosenSum();
    $('pool-sum-head').textContent = 'Summe ' + sum;
    var body = $('pool-rows');
    body.textContent = '';
    var rows = pool.rows(sum);
    rows.forEach(function(r) {
      var row = body.insertRow();
      cell(row, r.name, true);
      cell(row, String(r.n));
      cell(row, share(r.share));
      cell(row, chi(r.chi));
    });
    var pooled = pool.pooled();
    var foot = $('pool-total');
    foot.textContent = '';
    var total = foot.insertRow();
    cell(total, 'Zusammen', true);
    cell(total, String(pooled.n));
    cell(total, share(S.relativeFrequency(pooled, sum)));
    var pooledChi = S.chiSquared(pooled);
    cell(total, chi(pooledChi));
    $('pool-summary').textContent = pooled.n ?
        rows.length + (rows.length === 1 ? ' Datei, ' : ' Dateien, ') + pooled.n +
        ' Würfe: Summe ' + sum + ' in ' + share(S.relativeFrequency(pooled, sum)) +
        ' der Würfe (Wahrscheinlichkeit ' + share(S.probability(sum)) + '); χ² = ' +
        chi(pooledChi) + ', p = ' + S.decimal(S.chiSquaredPValue(pooledChi), 3) + ': ' +
        S.reading(pooledChi) + '.' : 'Noch keine Dateien gesammelt.';
    $('pool-clear').disabled = !rows.length;
    $('pool-results').hidden = !rows.length;
    drawBars(pooled);
    drawScatter(rows, pooled, sum);
  }

  function readBytes(file) {
    return file.arrayBuffer().then(function(buffer) { return new Uint8Array(buffer); });
  }

  // Each file is taken or refused on its own; the messages say which and why.
  function take(files) {
    var messages = [];
    var refused = 0;
    var work = Array.prototype.map.call(files, function(file) {
      return readBytes(file).then(function(bytes) {
        if (!Z.isZip(bytes)) return [{name: file.name, bytes: bytes}];
        return Z.readZip(file.name, bytes).then(function(inner) {
          return inner.map(function(entry) {
            entry.name = file.name + ': ' + entry.name;
            return entry;
          });
        });
      }).catch(function(error) {
        return [{name: file.name, error: error.message}];
      });
    });
    return Promise.all(work).then(function(lists) {
      lists.forEach(function(list) {
        list.forEach(function(entry) {
          if (entry.error) {
            ++refused;
            messages.push(entry.error.indexOf(entry.name) === 0 ? entry.error
                                                                 : entry.name + ': ' + entry.error);
            return;
          }
          try {
            pool.add(entry.name, entry.bytes);
          } catch (error) {
            ++refused;
            messages.push(error.message);
          }
        });
      });
      var list = $('pool-messages');
      list.textContent = '';
      messages.forEach(function(text) {
        var item = document.createElement('li');
        item.textContent = text;
        list.appendChild(item);
      });
      list.hidden = !messages.length;
      $('pool-status').textContent = refused ?
          refused + (refused === 1 ? ' Datei nicht gesammelt.' : ' Dateien nicht gesammelt.') :
          '';
      render();
    });
  }

  var input = $('pool-files');
  $('pool-pick').addEventListener('click', function() { input.click(); });
  input.addEventListener('change', function() {
    var files = Array.prototype.slice.call(input.files);
    input.value = '';
    take(files);
  });
  $('pool-sum').addEventListener('change', render);
  $('pool-clear').addEventListener('click', function() {
    pool.clear();
    $('pool-messages').hidden = true;
    $('pool-status').textContent = '';
    render();
  });

  // Files dropped anywhere on the page are pooled; the browser would otherwise open them.
  var zone = $('pool');
  function dragsFiles(event) {
    return event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types,
                                                              'Files') >= 0;
  }
  window.addEventListener('dragover', function(event) {
    if (!dragsFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    zone.classList.add('dropping');
  });
  window.addEventListener('dragleave', function(event) {
    if (event.relatedTarget === null) zone.classList.remove('dropping');
  });
  window.addEventListener('drop', function(event) {
    if (!dragsFiles(event)) return;
    event.preventDefault();
    zone.classList.remove('dropping');
    take(event.dataTransfer.files);
  });

  for (var s = 2; s <= 12; ++s) {
    var option = document.createElement('option');
    option.value = option.textContent = String(s);
    option.selected = s === 7;
    $('pool-sum').appendChild(option);
  }
  render();
  window.AugensummePoolPanel = {pool: pool, take: take, render: render};
})();
