// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln" as the panel first shows it: nothing pooled yet, the chosen sum, and its
// buttons, the file picker and files dropped anywhere on the page. The pool itself (its
// model, the kept pool, the reading of files, its table and charts: pool_panel.js) comes once
// the page is idle, or at once when files, a code or a link are to be pooled; what is handed
// over before it has come waits for it.
import {$} from '../page/dom.js';
import {laterPart} from '../page/idle.js';

/** @typedef {import('./pool_panel.js').PoolPanel} PoolPanel */
/** @typedef {{name: string, tally: import('../lesson/statistics.js').Tally, source: string}[]} PooledFiles */

export class PoolSection {
  /** @param {import('../lesson/lesson.js').Lesson} lesson */
  constructor(lesson) {
    this.lesson = lesson;
    /** @type {PoolPanel | null} */
    this.panel = null;
    /** The pool, loaded and set up when first asked for. */
    this.load = laterPart(() =>
      import('./pool_panel.js').then((m) => {
        const panel = new m.PoolPanel(this.lesson);
        panel.onChange = (files) => {
          if (this.onChange) this.onChange(files);
        };
        this.panel = panel;
        return panel;
      }),
    );
    /**
     * Told of every change of the pool: each pooled result's tally and its source.
     * @type {((files: PooledFiles) => void) | null}
     */
    this.onChange = null;

    const select = /** @type {HTMLSelectElement} */ ($('pool-sum'));
    for (let s = 2; s <= 12; ++s) {
      const option = document.createElement('option');
      option.value = option.textContent = String(s);
      option.selected = s === lesson.chosenSum;
      select.appendChild(option);
    }
    // The sum chosen here is the page's (its convergence chart's), both ways.
    select.addEventListener('change', () => lesson.chooseSum(Number(select.value)));
    const showSum = () => {
      select.value = String(lesson.chosenSum);
      $('pool-sum-head').textContent = 'Summe ' + lesson.chosenSum;
    };
    lesson.subscribe((change) => {
      if (change.type === 'sum') showSum();
    });
    showSum();
    $('pool-summary').textContent = 'Noch keine Ergebnisse gesammelt.';
    /** @type {HTMLButtonElement} */ ($('pool-clear')).disabled = true;

    // Leaving the page while a change of the pool is not yet kept asks first.
    window.addEventListener('beforeunload', (event) => {
      if (!this.panel || !this.panel.unsaved()) return;
      event.preventDefault();
      event.returnValue = ''; // older engines ask only when a text is set
    });

    const input = /** @type {HTMLInputElement} */ ($('pool-files'));
    $('pool-pick').addEventListener('click', () => input.click());
    input.addEventListener('change', () => {
      const files = [...(input.files || [])];
      input.value = '';
      this.take(files);
    });
    $('pool-clear').addEventListener('click', () => {
      if (this.panel) this.panel.clear();
    });
    $('pool-stop').addEventListener('click', () => {
      if (this.panel && this.panel.reading) this.panel.reading.stop();
    });

    // Files dropped anywhere on the page are pooled; the browser would otherwise open them.
    const zone = $('pool');
    /** @param {DragEvent} event */
    const dragsFiles = (event) =>
      !!event.dataTransfer && [...event.dataTransfer.types].indexOf('Files') >= 0;
    window.addEventListener('dragover', (event) => {
      if (!dragsFiles(event) || !event.dataTransfer) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      zone.classList.add('dropping');
    });
    window.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) zone.classList.remove('dropping');
    });
    window.addEventListener('drop', (event) => {
      if (!dragsFiles(event) || !event.dataTransfer) return;
      event.preventDefault();
      zone.classList.remove('dropping');
      this.take([...event.dataTransfer.files]);
    });
  }

  /**
   * The pool, loaded and set up when first asked for; it reads the kept pool back at once.
   * @returns {Promise<PoolPanel>}
   */
  open() {
    return this.load();
  }

  /**
   * The pool once the pool kept on this device is back in it.
   * @returns {Promise<PoolPanel>}
   */
  restored() {
    return this.open().then((panel) => panel.restored.then(() => panel));
  }

  /** @param {File[]} files */
  take(files) {
    this.open()
      .then((panel) => panel.take(files))
      .catch((error) => {
        console.error(error);
        $('pool-status').textContent = 'Die Dateien konnten nicht gelesen werden: ' + error.message;
      });
  }

  /** Whether anything is pooled. */
  filled() {
    return !!this.panel && this.panel.pool.files.length > 0;
  }
}
