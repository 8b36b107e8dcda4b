// SPDX-License-Identifier: GPL-2.0-or-later
// Bytes of a file (or of memory) read as a stream, inflated where they are deflated (by the browser's
// DecompressionStream), and stopped the moment they pass a limit: a few kilobytes of an
// archive can inflate to gigabytes, and nothing past the limit is ever made.

// The compressed bytes are handed to the inflater in small pieces, so that no single piece can
// inflate to more than a few megabytes before the limit is looked at.
const PIECE = 16 * 1024;
const READ = 1024 * 1024;

/** A reason in words why an archive or an entry cannot be read, for the teacher to see. */
export class ReadError extends Error {}

/** Whether this engine inflates raw deflate data (some know only the zlib and gzip forms). */
export function canInflateRaw() {
  if (typeof DecompressionStream === 'undefined') return false;
  try {
    new DecompressionStream('deflate-raw');
    return true;
  } catch {
    return false;
  }
}

/**
 * Bytes to read from: a Blob (a picked file, read as far as asked), or bytes in memory.
 * @typedef {{size: number, bytes: (start: number, end: number) => Promise<Uint8Array>}} Source
 */

/**
 * @param {Blob} blob
 * @returns {Source}
 */
export function blobSource(blob) {
  return {
    size: blob.size,
    bytes: async (start, end) => new Uint8Array(await blob.slice(start, end).arrayBuffer()),
  };
}

/**
 * @param {Uint8Array} data
 * @returns {Source}
 */
export function memorySource(data) {
  return {size: data.length, bytes: (start, end) => Promise.resolve(data.subarray(start, end))};
}

/**
 * The bytes from `start` to `end` of `source`, in small pieces.
 * @param {Source} source
 * @param {number} start
 * @param {number} end
 * @returns {ReadableStream<Uint8Array>}
 */
export function sourcePieces(source, start, end) {
  let at = start;
  let bufferStart = start;
  /** @type {Uint8Array} */
  let buffer = new Uint8Array(0);
  return new ReadableStream(
    {
      async pull(controller) {
        if (at >= end) {
          controller.close();
          return;
        }
        if (at >= bufferStart + buffer.length) {
          bufferStart = at;
          buffer = await source.bytes(at, Math.min(end, at + READ));
          if (!buffer.length) {
            controller.error(new ReadError('unvollständig'));
            return;
          }
        }
        const offset = at - bufferStart;
        const piece = buffer.slice(offset, Math.min(buffer.length, offset + PIECE));
        at += piece.length;
        controller.enqueue(piece);
      },
    },
    {highWaterMark: 1},
  );
}

/**
 * The chunks of `stream`, stopped with an Error(tooLarge) once more than `limit` bytes came;
 * the stream is cancelled then, so that its source stops too. An error of the stream itself
 * (inflating data that is no deflate data) comes as a ReadError.
 * @param {ReadableStream<Uint8Array>} stream
 * @param {number} limit
 * @param {string} tooLarge
 * @returns {AsyncGenerator<Uint8Array>}
 */
export async function* limitedChunks(stream, limit, tooLarge) {
  const reader = stream.getReader();
  let total = 0;
  let finished = false;
  try {
    for (;;) {
      let next;
      try {
        next = await reader.read();
      } catch (error) {
        if (error instanceof ReadError) throw error;
        throw new ReadError('beschädigt (lässt sich nicht entpacken)');
      }
      const {done, value} = next;
      if (done) {
        finished = true;
        return;
      }
      total += value.length;
      if (total > limit) throw new ReadError(tooLarge);
      yield value;
    }
  } finally {
    if (!finished) reader.cancel().catch(() => {});
  }
}

/**
 * The bytes of `source` from `start` to `end` inflated (raw deflate) as a stream.
 * @param {Source} source
 * @param {number} start
 * @param {number} end
 */
export function inflatedStream(source, start, end) {
  if (!canInflateRaw()) {
    throw new ReadError(
      'dieser Browser kann gepackte ZIP-Dateien nicht entpacken; bitte die CSV-Dateien ' +
        'einzeln auswählen',
    );
  }
  // The engines' own types know no stream of bytes in, bytes out.
  const inflater = /** @type {TransformStream<Uint8Array, Uint8Array>} */ (
    /** @type {unknown} */ (new DecompressionStream('deflate-raw'))
  );
  return sourcePieces(source, start, end).pipeThrough(inflater);
}
