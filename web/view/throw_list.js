// SPDX-License-Identifier: GPL-2.0-or-later
// The list of a session's throws with the source of their dice, newest first, of which only
// the rows in sight exist: the box scrolls over a spacer as tall as all rows; only the rows in
// sight (and a few more) are made.

// The source of each throw's dice, by its DiceSource code: short, for a narrow column.
const SOURCE_SHOWN = ['Uhr', 'Generator'];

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
    this.frame = 0; // the animation frame a resize is drawn in, 0 when none is asked for
    // Drawn in the next frame, not inside the observer's call: rows made there would change
    // the layout while the observer is delivering (Firefox then reports a loop).
    if (window.ResizeObserver) new ResizeObserver(() => this.drawSoon()).observe(box);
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

  drawSoon() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.draw();
    });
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
      row.insertCell().textContent = SOURCE_SHOWN[this.store.source[i]];
    }
    this.rows.replaceChildren(body);
  }
}
