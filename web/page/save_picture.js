// SPDX-License-Identifier: GPL-2.0-or-later
// "Bild speichern": the picture exactly as the program holds it (its colour indices and
// palette, never a scaled copy) as a paletted PNG. The PNG writer is fetched the first time
// it is needed, never on the way to the picture.
import {$} from './dom.js';
import {download, fileName} from './downloads.js';
import {onPress} from './keys.js';
import {showNotice} from './notice.js';

/** @param {Uint8Array} bytes */
function zlib(bytes) {
  const stream = new Blob([/** @type {BlobPart} */ (bytes)])
    .stream()
    .pipeThrough(new CompressionStream('deflate'));
  return new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer));
}

/** @param {import('../contract.js').ProgramModule} program */
export function setUpSavePicture(program) {
  onPress($('save-picture'), () => {
    const picture = program.picture && program.picture();
    if (!picture) return;
    const name = fileName('png');
    let loaded = false;
    import('./png.js')
      .then((writer) => {
        loaded = true;
        return writer.encode(
          640,
          480,
          picture.indices,
          picture.palette,
          -1,
          typeof CompressionStream === 'function' ? zlib : writer.storedZlib,
        );
      })
      .then((png) => download(new Blob([/** @type {BlobPart} */ (png)], {type: 'image/png'}), name))
      .catch((error) => {
        console.error('Bild speichern: ' + error.message);
        showNotice(
          loaded
            ? 'Bild nicht gespeichert: es ließ sich nicht schreiben (' + error.message + ').'
            : 'Bild nicht gespeichert: der Teil der Seite, der Bilder schreibt, ließ sich nicht ' +
                'laden. Bitte die Seite neu laden.',
        );
      });
  });
}
