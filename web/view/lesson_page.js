// SPDX-License-Identifier: GPL-2.0-or-later
// The lesson around the program, loaded once the title is on the canvas: the lesson's state
// fed by what the program tells the page, and its views (the statistics panel, many throws,
// the worksheet, the pooled results, the CSV download, the announcements). The views not on
// the first screen come once the panel is shown and the page is idle, or when opened.
import {DICE_SOURCE_WORDS, Screen} from '../contract.js';
import {throwsCsv} from '../lesson/csv.js';
import {codeWordOf, sheetWordsOf, sourceOfCounts} from '../lesson/dice_source.js';
import {Lesson} from '../lesson/lesson.js';
import {$} from '../page/dom.js';
import {download, fileName} from '../page/downloads.js';
import {beingLeft, laterPart, notLoaded, whenIdleLoad} from '../page/idle.js';
import {onPress} from '../page/keys.js';
import {showNotice} from '../page/notice.js';
import {listen} from '../page/program.js';
import {showTab} from '../page/tabs.js';
import {announce, describeRun} from './announce.js';
import {views} from './chart_views.js';
import {ManyView} from './many.js';
import {Panel} from './panel.js';
import {PoolSection} from './pool_section.js';

// The source of the session's dice, as its throws say it: one source, MIXED, or '' before the
// first throw.
/** @param {Lesson} lesson */
function sourceOfSession(lesson) {
  return sourceOfCounts(lesson.sessionSources());
}

/** @param {import('../page/program.js').PageModule} program */
export function openLesson(program) {
  const lesson = new Lesson();
  const panel = new Panel(lesson);
  const many = new ManyView(lesson, panel);
  const diceSource = () => sourceOfSession(lesson);
  const feeder = many.feeder;
  let runLength = 1; // the board's first throws that come without a key wait
  const pool = new PoolSection(lesson);
  // "Ist dieser Würfel fair?", at the foot of the panel: its code and its runs come once the
  // panel is shown, with the class's files pooled by then.
  /** @type {import('./fairness.js').FairnessView | null} */
  let fairness = null;
  /** @type {Parameters<import('./fairness.js').FairnessView['setFiles']>[0]} */
  let pooledFiles = [];
  pool.onChange = (files) => {
    pooledFiles = files;
    if (fairness) fairness.setFiles(files);
  };
  // The worksheet, filled before it is printed: its code comes once the page is idle, or with
  // the first "Drucken".
  /** @type {(() => void) | null} */
  let fillSheet = null;
  const loadSheet = laterPart(() =>
    import('./worksheet.js').then((m) => {
      fillSheet = m.setUpWorksheet(() => {
        panel.render();
        return {
          tally: lesson.tally,
          sum: lesson.chosenSum,
          picture: program.picture ? program.picture() : null,
          pooled: pool.filled(),
          source: sheetWordsOf(diceSource()),
          fairness: !!fairness && fairness.rows.length > 0,
        };
      });
      return fillSheet;
    }),
  );
  /** Fills the sheet, at once where its code is here, else once it has come. */
  const prepareSheet = () => (fillSheet ? fillSheet() : loadSheet().then((fill) => fill()));
  onPress($('print'), () => {
    if (fillSheet) {
      fillSheet();
      window.print();
      return;
    }
    loadSheet()
      .then((fill) => {
        fill();
        window.print();
      })
      .catch((error) => {
        notLoaded('worksheet')(error);
        if (!beingLeft()) {
          showNotice(
            'Nicht gedruckt: der Teil der Seite, der das Arbeitsblatt füllt, ließ sich nicht ' +
              'laden. Bitte die Seite neu laden.',
          );
        }
      });
  });
  // The pupil's result as a QR code and a link, and the teacher's camera reading them: both
  // loaded when first opened, so the page's first load does not carry them.
  /** @type {Promise<{open: () => void}> | null} */
  let codeView = null;
  onPress($('show-code'), () => {
    codeView =
      codeView ||
      import('./result_code_view.js').then((m) =>
        m.makeResultCodeView(lesson, () => codeWordOf(diceSource())),
      );
    codeView.then((view) => view.open()).catch((error) => console.error(error));
  });
  /** @type {Promise<{open: () => void}> | null} */
  let camera = null;
  onPress($('pool-camera'), () => {
    camera =
      camera ||
      Promise.all([import('./camera_reader.js'), pool.open()]).then(([m, panel]) =>
        m.makeCameraReader((result) => panel.addCode(result)),
      );
    camera.then((view) => view.open()).catch((error) => console.error(error));
  });
  // A pupil's link opened on this device: its result joins the pool (once the kept pool is
  // back), and the address loses the code, so that a reload does not bring it again. The code's
  // reader comes only for an address with a fragment.
  const takeLink = () => {
    if (!location.hash) return;
    import('../lesson/result_code.js').then(takeCode).catch((error) => console.error(error));
  };
  /** @param {typeof import('../lesson/result_code.js')} codes */
  const takeCode = ({codeInFragment, decodeResult}) => {
    const code = codeInFragment(location.hash);
    if (code === null) return;
    history.replaceState(null, '', location.pathname + location.search);
    pool.restored().then((panel) => {
      let words;
      try {
        words = panel.addCode(decodeResult(code));
      } catch (error) {
        words = 'Der Link wurde nicht übernommen: ' + /** @type {Error} */ (error).message;
      }
      $('pool-status').textContent = words;
      if (document.body.classList.contains('stats-off')) $('show-stats').click();
      showTab('pool');
      $('pool').scrollIntoView({block: 'nearest'});
    });
  };
  window.addEventListener('hashchange', takeLink);
  takeLink();

  // For the page's tests, and for a view of another part of the lesson that needs them.
  /** @type {any} */ (window).augensummeLesson = {lesson, pool, prepareSheet, diceSource};
  onPress($('save-csv'), () => {
    download(
      new Blob([throwsCsv(lesson.store)], {type: 'text/csv;charset=utf-8'}),
      fileName('csv'),
    );
  });

  listen(
    {
      started() {
        lesson.started();
      },
      screen(screen, mode, boardRun) {
        const board = screen === Screen.BOARD;
        many.boardMode = board ? mode : 0;
        if (board) runLength = boardRun;
        // Mode 3 takes keys once its first run is done.
        many.waitsForKeys = board && mode === 2;
        if (!board) feeder.stop();
        if (screen === Screen.TITLE) lesson.newSession();
        many.show();
      },
      ended() {
        many.boardMode = 0;
        many.waitsForKeys = false;
        feeder.stop();
        many.show();
      },
      throwShown(count, die1, die2, sum, source) {
        lesson.addThrow(count, die1, die2, sum, Math.max(0, DICE_SOURCE_WORDS.indexOf(source)));
        if (feeder.running) {
          feeder.throwShown();
          if (feeder.running) panel.renderSoon();
          return;
        }
        // Mode 3's first run is drawn as fast as it can be: the page waits for its end.
        if (count < runLength) return;
        if (!many.waitsForKeys) {
          many.waitsForKeys = many.boardMode === 2 || many.boardMode === 3;
          many.show();
        }
        panel.render();
        if (runLength > 1 && count === runLength) {
          announce(describeRun(lesson.tally));
        } else {
          announce(
            'Wurf ' + count + ': Würfel 1: ' + die1 + ', Würfel 2: ' + die2 + ', Summe ' + sum,
          );
        }
      },
    },
    true,
  );

  // The controls are laid out and filled now.
  panel.shown = true;
  panel.render();
  document.body.classList.add('ready');
  // The pool and its kept results, and the runs of the fairness view, which take a moment:
  // after the controls have come.
  whenIdleLoad('pool', () => pool.open());
  whenIdleLoad('worksheet', loadSheet);
  whenIdleLoad('large view', () => views.loadLarge());
  whenIdleLoad('fairness view', () =>
    import('./fairness.js').then((m) => {
      fairness = new m.FairnessView();
      fairness.setFiles(pooledFiles);
      fairness.run();
    }),
  );
}
