// SPDX-License-Identifier: GPL-2.0-or-later
// The throws of a run of the program, session by session (a session: the throws from one
// title screen to the next), kept compactly for hundreds of thousands of throws; their CSV;
// and the list of a session's throws, newest first, of which only the rows in sight exist.
// A plain script: AugensummeThrows.
(function(root) {
  'use strict';

  var CSV_HEADER = 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe';

  // Columns of typed arrays, grown by doubling.
  function ThrowStore() {
    this.clear();
  }
  ThrowStore.prototype.clear = function() {
    this.length = 0;
    this.capacity = 1024;
    this.session = new Int32Array(this.capacity);
    this.number = new Int32Array(this.capacity);
    this.dice = new Uint8Array(2 * this.capacity);
  };
  ThrowStore.prototype.add = function(session, number, die1, die2) {
    if (this.length === this.capacity) {
      this.capacity *= 2;
      var grow = function(old, size) {
        var bigger = new old.constructor(size);
        bigger.set(old);
        return bigger;
      };
      this.session = grow(this.session, this.capacity);
      this.number = grow(this.number, this.capacity);
      this.dice = grow(this.dice, 2 * this.capacity);
    }
    var i = this.length++;
    this.session[i] = session;
    this.number[i] = number;
    this.dice[2 * i] = die1;
    this.dice[2 * i + 1] = die2;
  };
  ThrowStore.prototype.die1 = function(i) { return this.dice[2 * i]; };
  ThrowStore.prototype.die2 = function(i) { return this.dice[2 * i + 1]; };
  ThrowStore.prototype.sum = function(i) { return this.dice[2 * i] + this.dice[2 * i + 1]; };

  // Every throw as a CSV line, for German spreadsheets: semicolons, CRLF, a byte order mark.
  ThrowStore.prototype.csv = function() {
    var lines = new Array(this.length + 1);
    lines[0] = CSV_HEADER;
    for (var i = 0; i < this.length; ++i) {
      lines[i + 1] = this.session[i] + ';' + this.number[i] + ';' + this.die1(i) + ';' +
                     this.die2(i) + ';' + this.sum(i);
    }
    return '\uFEFF' + lines.join('\r\n') + '\r\n';
  };

  // The throws store.from ... store.length - 1 in `box`, newest at the top. The box scrolls
  // over a spacer as tall as all rows; only the rows in sight (and a few more) are made.
  function ThrowList(box, store) {
    this.box = box;
    this.store = store;
    this.from = 0;
    this.rowHeight = 20;
    this.spacer = document.createElement('div');
    this.spacer.className = 'throw-spacer';
    this.rows = document.createElement('table');
    this.rows.className = 'throw-rows';
    this.spacer.appendChild(this.rows);
    box.appendChild(this.spacer);
    var self = this;
    box.addEventListener('scroll', function() { self.draw(); }, {passive: true});
    if (root.ResizeObserver) new ResizeObserver(function() { self.draw(); }).observe(box);
    this.shown = '';
  }

  // Shows the throws from index `from` on (a new session starts its list empty).
  ThrowList.prototype.startAt = function(from) {
    this.from = from;
    this.box.scrollTop = 0;
    this.draw();
  };

  ThrowList.prototype.count = function() {
    return this.store.length - this.from;
  };

  ThrowList.prototype.draw = function() {
    var count = this.count();
    var h = this.rowHeight;
    this.spacer.style.height = count * h + 'px';
    var view = this.box.clientHeight || 0;
    var top = Math.max(0, Math.floor(this.box.scrollTop / h) - 5);
    var end = Math.min(count, Math.ceil((this.box.scrollTop + view) / h) + 5);
    if (view === 0) end = Math.min(count, top + 20);  // hidden or printed: the newest rows
    var key = top + ':' + end + ':' + count;
    if (key === this.shown) return;
    this.shown = key;
    this.rows.style.top = top * h + 'px';
    var body = document.createElement('tbody');
    for (var k = top; k < end; ++k) {
      var i = this.store.length - 1 - k;  // newest first
      var row = body.insertRow();
      row.insertCell().textContent = String(this.store.number[i]);
      row.insertCell().textContent = String(this.store.die1(i));
      row.insertCell().textContent = String(this.store.die2(i));
      row.insertCell().textContent = String(this.store.sum(i));
    }
    this.rows.replaceChildren(body);
  };

  root.AugensummeThrows = {CSV_HEADER: CSV_HEADER, ThrowStore: ThrowStore, ThrowList: ThrowList};
})(typeof self !== 'undefined' ? self : this);
