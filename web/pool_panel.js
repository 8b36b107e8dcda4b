// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln": a class's throw lists, picked or dropped (CSV files of this page or of
// the desktop program, the replay tool's --throws lines, .zip archives of them), one row per
// file and the pool of all, with the pool's bar chart and its relative frequency of the chosen
// sum against the number of throws, each file's own a dot beside it, so that the results are
// seen to scatter and the pool to close in on the probability (the charts of charts.js).
(function() {
  'use strict';
  var S = window.AugensummeStatistics;
  var P = window.AugensummePool;
  var Z = window.AugensummeUnzip;
  var C = window.AugensummeCharts;
  var $ = function(id) { return document.getElementById(id); };
  var pool = new P.Pool();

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

  // The pool's bars (a tap on one chooses the sum), and the pool's relative frequency of the
  // sum as its files' throws come one after the other, each file's own result a dot.
  function drawCharts(rows, pooled, sum) {
    C.drawBars($('pool-bars'), pooled, {selected: sum, onSelect: choose});
    var sums = [];
    pool.files.forEach(function(file) {
      file.throws.forEach(function(t) { sums.push(t.sum); });
    });
    var points = C.convergence(sums.length, function(i) { return sums[i]; }, sum);
    C.drawConvergence($('pool-law'), points, sum, pooled.n, rows);
    $('pool-law').setAttribute('aria-label', $('pool-law').getAttribute('aria-label') +
                               '; ein Punkt je Datei');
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
    drawCharts(rows, pooled, sum);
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
      // Files dropped on a page whose panel is folded: it opens, on the pool.
      if (document.body.classList.contains('stats-off')) $('show-stats').click();
      $('pool').scrollIntoView({block: 'nearest'});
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
  // The sum chosen here is the page's (its convergence chart's), both ways.
  function choose(sum) {
    if (sum === chosenSum()) return;
    $('pool-sum').value = String(sum);
    render();
    window.dispatchEvent(new CustomEvent('augensumme-sum', {detail: sum}));
  }
  $('pool-sum').addEventListener('change', function() {
    render();
    window.dispatchEvent(new CustomEvent('augensumme-sum', {detail: chosenSum()}));
  });
  window.addEventListener('augensumme-sum', function(event) { choose(event.detail); });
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
