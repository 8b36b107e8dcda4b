// SPDX-License-Identifier: GPL-2.0-or-later
// Many throws at once: types blanks for the program, as a pupil would, at a steady pace and
// never more than its keyboard buffer holds, counting the throws it shows, until the run is
// done or stopped. The program gets nothing but keys.
import {KEY_BUFFER} from '../contract.js';

// The program's keyboard buffer holds KEY_BUFFER keys; one typed while it is full is lost.
// The run leaves one place free, so that a key of the pupil's (Esc to leave the board) is
// never lost when the program throws slower than the pace.
const AHEAD = KEY_BUFFER - 1;
// One blank every PACE_MS at most, unless the caller gives another pace (0: as fast as the
// program throws). The program's own dice wait for the clock themselves, at most one throw
// per hundredth of a second, so that no two throws reseed from one clock value;
// bench/web_many_throws.mjs measures the resulting chi-squared.
const PACE_MS = 1;
// Blanks typed that gave no throw for this long, the page in sight, were lost (keys typed
// beside the run filled the buffer): they are typed again.
const STALL_MS = 1000;

const now = function () {
  return performance.now();
};

// options: typeBlank() types one blank; onProgress(done, total) after throws;
// onEnd(done, total, stopped) once the run is over; hidden() (optional) whether the page is
// out of sight; paceMs() (optional) the pace, when not PACE_MS.
/**
 * @typedef {object} ManyThrowsOptions
 * @property {() => void} typeBlank
 * @property {(done: number, total: number) => void} onProgress
 * @property {(done: number, total: number, stopped: boolean) => void} onEnd
 * @property {() => boolean} [hidden]
 * @property {() => number} [paceMs]
 */
class ManyThrows {
  /** @param {ManyThrowsOptions} options */
  constructor(options) {
    this.options = options;
    this.total = 0;
    this.running = false;
    /** @type {ReturnType<typeof setTimeout> | null} */
    this.timer = null;
    this.timerAt = 0;
    this.paceMs = PACE_MS;
    this.typed = 0;
    this.done = 0;
    this.began = 0;
    this.lastThrow = 0;
  }

  /** @param {number} total */
  start(total) {
    this.stop();
    this.total = total;
    // Read at each start, so that a benchmark can try other paces.
    this.paceMs = this.options.paceMs ? this.options.paceMs() : ManyThrows.PACE_MS;
    this.typed = 0;
    this.done = 0;
    this.began = now();
    this.lastThrow = this.began;
    this.running = true;
    this.schedule(0);
  }

  // Ends the run early; the blanks already typed still throw, and are counted.
  stop() {
    if (!this.running) return;
    this.finish(true);
  }

  /** @param {boolean} stopped */
  finish(stopped) {
    this.running = false;
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.options.onEnd(this.done, this.total, stopped);
  }

  // The program has shown a throw. Called from inside the program: blanks are typed only
  // once it has returned to the browser.
  throwShown() {
    if (!this.running) return;
    this.done += 1;
    this.lastThrow = now();
    if (this.done >= this.total) {
      this.finish(false);
      return;
    }
    this.options.onProgress(this.done, this.total);
    if (this.typed - this.done < AHEAD) this.schedule(0);
  }

  // Feeds in `ms`, or sooner when a feed is already due sooner.
  /** @param {number} ms */
  schedule(ms) {
    const at = now() + ms;
    if (this.timer !== null) {
      if (this.timerAt <= at) return;
      clearTimeout(this.timer);
    }
    const self = this;
    this.timerAt = at;
    this.timer = setTimeout(function () {
      self.timer = null;
      self.feed();
    }, ms);
  }

  feed() {
    if (!this.running) return;
    const t = now();
    // A hidden page's timers run seldom, and so does the program: no throw is lost there.
    if (this.options.hidden && this.options.hidden()) {
      this.lastThrow = t;
    }
    if (this.typed > this.done && t - this.lastThrow > STALL_MS) {
      this.typed = this.done;
      this.lastThrow = t;
    }
    const due = this.paceMs > 0 ? Math.floor((t - this.began) / this.paceMs) + 1 : this.total;
    const target = Math.min(this.total, due, Math.max(this.done, 0) + AHEAD);
    while (this.typed < target) {
      this.typed += 1;
      this.options.typeBlank();
    }
    if (!this.running) return;
    if (this.typed < this.total && this.typed - this.done < AHEAD) {
      // The next blank is due: wait for its time.
      this.schedule(Math.max(0, this.began + this.typed * this.paceMs - now()));
    } else {
      // The buffer is full, or every blank is typed: the next throw calls again; the stall
      // check looks in now and then.
      this.schedule(STALL_MS);
    }
  }
}
// Set on the class rather than as static fields, which the page's target would write with a
// helper of the bundler's that the first load would carry.
/** The keys the program holds. */
ManyThrows.KEY_BUFFER = KEY_BUFFER;
/** The blanks typed ahead of the throws at most. */
ManyThrows.AHEAD = AHEAD;
/** The pace, one throw every PACE_MS at most (a test may change it). */
ManyThrows.PACE_MS = PACE_MS;

export {ManyThrows};
