// SPDX-License-Identifier: GPL-2.0-or-later
// The list of a session's throws, newest first, of which only the rows in sight exist: the
// box scrolls over a spacer as tall as all rows; only the rows in sight (and a few more) are
// made.

export class ThrowList {
  /**
   * The throws store.from ... store.length - 1 in `box`, newest at the top.
   * @param {HTMLElement} box
   * @param {import('../lesson/throw_store.js').ThrowStore} store
   */
  constructor(box, store) {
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
    box.addEventListener('scroll', () => this.draw(), {passive: true});
    if (window.ResizeObserver) new ResizeObserver(() => this.draw()).observe(box);
    this.shown = '';
  }

  /**
   * Shows the throws from index `from` on (a new session starts its list empty).
   * @param {number} from
   */
  startAt(from) {
    this.from = from;
    this.box.scrollTop = 0;
    this.draw();
  }

  count() {
    return this.store.length - this.from;
  }

  draw() {
    const count = this.count();
    // The rows' height is the page's (--row): taller where the panel's type is larger.
    const styled = parseFloat(getComputedStyle(this.box).getPropertyValue('--row'));
    const h = (this.rowHeight = styled > 0 ? styled : 20);
    this.spacer.style.height = count * h + 'px';
    const view = this.box.clientHeight || 0;
    const top = Math.max(0, Math.floor(this.box.scrollTop / h) - 5);
    let end = Math.min(count, Math.ceil((this.box.scrollTop + view) / h) + 5);
    if (view === 0) end = Math.min(count, top + 20); // hidden or printed: the newest rows
    const key = top + ':' + end + ':' + count + ':' + h;
    if (key === this.shown) return;
    this.shown = key;
    this.rows.style.top = top * h + 'px';
    const body = document.createElement('tbody');
    for (let k = top; k < end; ++k) {
      const i = this.store.length - 1 - k; // newest first
      const row = body.insertRow();
      row.insertCell().textContent = String(this.store.number[i]);
      row.insertCell().textContent = String(this.store.die1(i));
      row.insertCell().textContent = String(this.store.die2(i));
      row.insertCell().textContent = String(this.store.sum(i));
    }
    this.rows.replaceChildren(body);
  }
}
