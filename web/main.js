// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program, as far as the title needs it: the program's module, its keys
// from buttons and taps, the bar's switches, saving the picture, the picture's name for
// screen readers and the offline cache. The lesson around it (the statistics panel, many
// throws, the throw list, the pooled results, the worksheet) is loaded once the title is on
// the canvas, and takes what the program has told the page until then.
import {$} from './page/dom.js';
import {setUpBar} from './page/bar.js';
import {setUpKeys} from './page/keys.js';
import {beingLeft, whenIdle} from './page/idle.js';
import {keepViews, registerOffline} from './page/offline.js';
import {listen, program, setUpProgram} from './page/program.js';
import {setUpSavePicture} from './page/save_picture.js';
import {setUpTabs} from './page/tabs.js';
import {screenNames} from './page/screens.js';
import {showNotice} from './page/notice.js';

setUpKeys();
setUpBar();
setUpTabs();
setUpSavePicture(program);
listen(screenNames());

// The lesson is laid out and filled once the program's first picture is up (the next frame's
// callbacks run after the frame that paints it), or without it when it never comes.
let lessonAsked = false;
function openLesson() {
  if (lessonAsked) return;
  lessonAsked = true;
  import('./view/lesson_page.js')
    .then((lesson) => {
      lesson.openLesson(program);
      whenIdle(keepViews);
    })
    .catch((error) => {
      if (beingLeft()) return;
      console.error('the lesson could not be loaded: ' + error);
      document.body.classList.add('ready');
      showNotice(
        'Die Statistik und die Knöpfe um das Bild ließen sich nicht laden (' +
          error.message +
          '). Das Programm selbst läuft; bitte die Seite neu laden.',
      );
    });
}
listen({
  pictureShown() {
    requestAnimationFrame(() => requestAnimationFrame(openLesson));
  },
});
setTimeout(openLesson, 3000);
// Last: what the program has told the page already reaches the receivers above too.
setUpProgram();

$('restart').addEventListener('click', () => {
  if (program.ccall) program.ccall('augensumme_start', null, [], [], {async: true});
});

registerOffline(!!program.singleFile);
