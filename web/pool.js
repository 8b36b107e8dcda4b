// SPDX-License-Identifier: GPL-2.0-or-later
// A class's throw lists read and pooled: the page's and the desktop program's CSV
// ("Sitzung;Wurf;Würfel 1;Würfel 2;Summe", or the older "Wurf;Würfel 1;Würfel 2;Summe") and the
// replay tool's --throws lines ("WURF W1 W2 SUMME"). A file is taken whole or refused whole,
// with a message naming the file and the line, so that a pool never holds half a file. A plain
// script: in the page it defines AugensummePool, under node it is the module's exports.
(function(root, make) {
  var api = make(typeof module === 'object' && module.exports ? require('./statistics.js')
                                                             : root.AugensummeStatistics);
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.AugensummePool = api;
  }
})(typeof self !== 'undefined' ? self : this, function(S) {
  'use strict';

  var HEADERS = ['Sitzung;Wurf;Würfel 1;Würfel 2;Summe', 'Wurf;Würfel 1;Würfel 2;Summe'];
  // The longest line shown in a message.
  var SHOWN = 60;

  // Bytes as text: UTF-8 (with or without its byte order mark), else Windows-1252, as a
  // spreadsheet on Windows saves a CSV again.
  function decodeText(bytes) {
    try {
      return new TextDecoder('utf-8', {fatal: true, ignoreBOM: false}).decode(bytes);
    } catch (error) {
      return new TextDecoder('windows-1252').decode(bytes);
    }
  }

  function shown(line) {
    var text = line.replace(/[\u0000-\u001f\u007f]/g, '?');
    return '„' + (text.length > SHOWN ? text.slice(0, SHOWN) + '…' : text) + '“';
  }

  function refusal(name, lineNumber, what) {
    var error = new Error(name + (lineNumber ? ', Zeile ' + lineNumber : '') + ': ' + what);
    error.fileName = name;
    error.lineNumber = lineNumber;
    return error;
  }

  var NUMBER = /^[0-9]{1,9}$/;

  // One throw's fields, or the reason they are none.
  function throwOf(fields) {
    for (var i = 0; i < fields.length; ++i) {
      if (!NUMBER.test(fields[i])) return 'kein Wurf (nur ganze Zahlen erwartet)';
    }
    var values = fields.map(Number);
    var n = values.length;
    var die1 = values[n - 3];
    var die2 = values[n - 2];
    var sum = values[n - 1];
    if (die1 < 1 || die1 > 6 || die2 < 1 || die2 > 6) return 'ein Würfel zeigt nicht 1 bis 6';
    if (sum !== die1 + die2) return 'die Summe ist nicht Würfel 1 + Würfel 2';
    if (values[n - 4] < 1) return 'die Wurfnummer ist nicht 1 oder mehr';
    return {die1: die1, die2: die2, sum: sum};
  }

  // Reads one file's text: {name, format, throws: [{die1, die2, sum}], tally}; throws an Error
  // naming the file and line when it is no throw list of these formats.
  function parseThrowList(name, text) {
    var lines = text.replace(/^\uFEFF/, '').split(/\r\n|\n|\r/);
    while (lines.length && lines[lines.length - 1].trim() === '') lines.pop();
    if (!lines.length) throw refusal(name, 0, 'die Datei ist leer');
    var first = lines[0].trim();
    var format;
    var columns;
    var separator;
    var start;
    if (first === HEADERS[0] || first === HEADERS[1]) {
      format = 'csv';
      columns = first.split(';').length;
      separator = ';';
      start = 1;
    } else if (/^\d+ \d+ \d+ \d+$/.test(first)) {
      format = 'replay';
      columns = 4;
      separator = ' ';
      start = 0;
    } else {
      throw refusal(name, 1, shown(lines[0]) + ' ist weder die Kopfzeile einer CSV-Datei der ' +
                             'Seite („' + HEADERS[0] + '“) noch ein Wurf des Wiedergabewerkzeugs ' +
                             '(„WURF W1 W2 SUMME“)');
    }
    var throws = [];
    var tally = S.emptyTally();
    for (var i = start; i < lines.length; ++i) {
      var line = lines[i].trim();
      var fields = line.split(separator);
      var result = fields.length === columns ? throwOf(fields)
                                             : columns + ' Felder erwartet, ' + fields.length +
                                               ' gefunden';
      if (typeof result === 'string') throw refusal(name, i + 1, shown(lines[i]) + ': ' + result);
      throws.push(result);
      S.addSum(tally, result.sum);
    }
    if (!throws.length) throw refusal(name, 0, 'die Datei enthält keine Würfe');
    return {name: name, format: format, throws: throws, tally: tally};
  }

  // The pool: files taken in order, each once.
  function Pool() {
    this.files = [];
  }

  // Adds a file's bytes; returns its entry, or throws the refusal (the pool stays as it was).
  Pool.prototype.add = function(name, bytes) {
    var text = decodeText(bytes);
    for (var i = 0; i < this.files.length; ++i) {
      if (this.files[i].text === text) {
        throw refusal(name, 0, 'dieselben Würfe wie „' + this.files[i].name + '“ sind schon ' +
                               'gesammelt');
      }
    }
    var entry = parseThrowList(name, text);
    entry.text = text;
    this.files.push(entry);
    return entry;
  };

  Pool.prototype.clear = function() {
    this.files.length = 0;
  };

  Pool.prototype.pooled = function() {
    return S.poolTallies(this.files.map(function(file) { return file.tally; }));
  };

  // One row of the table per file: its name, n, the chosen sum's relative frequency and χ².
  Pool.prototype.rows = function(sum) {
    return this.files.map(function(file) {
      return {name: file.name, n: file.tally.n, share: S.relativeFrequency(file.tally, sum),
              chi: S.chiSquared(file.tally)};
    });
  };

  return {HEADERS: HEADERS, decodeText: decodeText, parseThrowList: parseThrowList, Pool: Pool};
});
