// SPDX-License-Identifier: GPL-2.0-or-later
// The class's pool kept on this device until it is emptied: in IndexedDB where the browser
// has it (a pool of many files is larger than localStorage takes), else in localStorage. What
// is kept is the pool model's own serialised form, {version, files: [...]}, each file taken as
// it is. Every save replaces the one before, so a reload finds the pool of the last save.
//
//   const store = openPoolStore();       // picks the storage, opens nothing yet
//   await store.save(serialised)         // resolves once it is written
//   await store.load()                   // the last saved form, or null
//   await store.clear()

const DB_NAME = 'augensumme';
const STORE = 'pool';
const LOCAL_KEY = 'augensumme.pool';

/**
 * @param {IDBRequest} req
 * @returns {Promise<any>}
 */
function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/**
 * @typedef {object} PoolStore
 * @property {string} kind
 * @property {(value: unknown) => Promise<void>} save
 * @property {() => Promise<any>} load
 * @property {() => Promise<void>} clear
 */

// In IndexedDB each of the pool's files is a record of its own and a head lists them in order:
// a save writes only the files new since the last one, a few at a time in tasks of their own,
// so that no task copies a whole class's throws (a file is told again by its byte array, the same object
// from save to save). A save writes the head last: a page closed meanwhile finds the pool of
// the save before, and the records no head lists are deleted.
const HEAD = 'head';
const BATCH_BYTES = 1 << 20;
const BATCH_FILES = 10;

/**
 * @param {IDBFactory} indexedDB
 * @returns {PoolStore}
 */
function indexedStore(indexedDB) {
  /** @type {Promise<IDBDatabase> | null} */
  let opened = null;
  const database = () => {
    opened =
      opened ||
      new Promise((resolve, reject) => {
        const req = indexedDB.open(DB_NAME, 1);
        req.onupgradeneeded = () => req.result.createObjectStore(STORE);
        req.onsuccess = () => resolve(req.result);
        req.onerror = () => {
          opened = null;
          reject(req.error);
        };
        req.onblocked = () => reject(new Error('the pool storage is held by another tab'));
      });
    return opened;
  };
  // One transaction per call; resolves when it is committed, not only requested.
  /**
   * @param {IDBTransactionMode} mode
   * @param {(store: IDBObjectStore) => IDBRequest} work  the last of its requests
   * @returns {Promise<any>}
   */
  const run = async (mode, work) => {
    const db = await database();
    return new Promise((resolve, reject) => {
      const tx = db.transaction(STORE, mode);
      /** @type {any} */
      let result;
      request(work(tx.objectStore(STORE))).then((value) => {
        result = value;
      }, reject);
      tx.oncomplete = () => resolve(result);
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new Error('the pool was not saved'));
    });
  };
  // The keys of the records in the store, and the record each file's bytes are kept in.
  /** @type {Set<IDBValidKey>} */
  let stored = new Set();
  /** @type {WeakMap<object, IDBValidKey>} */
  let written = new WeakMap();
  let made = 0;
  const newKey = () => 'file-' + Date.now().toString(36) + '-' + String(++made);
  /** @param {IDBValidKey[]} keep */
  const deleteOthers = (keep) => {
    const kept = new Set(keep);
    const gone = [...stored].filter((key) => !kept.has(key));
    stored = kept;
    return gone;
  };
  return {
    kind: 'indexedDB',
    save: async (value) => {
      const {files, ...head} = /** @type {{files: any[]}} */ (value);
      /** @type {IDBValidKey[]} */
      const keys = [];
      // The new files, a batch a transaction: up to BATCH_FILES that make BATCH_BYTES, or one
      // file larger.
      /** @type {[IDBValidKey, any][]} */
      let batch = [];
      let bytesInBatch = 0;
      const flush = async () => {
        const records = batch;
        batch = [];
        bytesInBatch = 0;
        if (!records.length) return;
        await run('readwrite', (store) => {
          let last = store.put(records[0][1], records[0][0]);
          for (const [key, file] of records.slice(1)) last = store.put(file, key);
          return last;
        });
        for (const [key, file] of records) {
          stored.add(key);
          if (file && file.sums instanceof Uint8Array) written.set(file.sums, key);
        }
      };
      for (const file of files) {
        const bytes = file && file.sums instanceof Uint8Array ? file.sums : null;
        let key = bytes ? written.get(bytes) : undefined;
        if (key === undefined || !stored.has(key)) {
          const size = bytes ? bytes.length : 0;
          if (batch.length && (bytesInBatch + size > BATCH_BYTES || batch.length >= BATCH_FILES)) {
            await flush();
          }
          key = newKey();
          batch.push([key, file]);
          bytesInBatch += size;
        }
        keys.push(key);
      }
      await flush();
      const gone = deleteOthers(keys);
      stored.add(HEAD);
      await run('readwrite', (store) => {
        for (const key of gone) if (key !== HEAD) store.delete(key);
        return store.put({...head, keys}, HEAD);
      });
    },
    load: async () => {
      const db = await database();
      /** @type {[IDBValidKey[], any[]]} */
      const [keys, values] = await new Promise((resolve, reject) => {
        const tx = db.transaction(STORE, 'readonly');
        const store = tx.objectStore(STORE);
        const keysAsked = store.getAllKeys();
        const valuesAsked = store.getAll();
        tx.oncomplete = () => resolve([keysAsked.result, valuesAsked.result]);
        tx.onerror = () => reject(tx.error);
        tx.onabort = () => reject(tx.error || new Error('the pool was not read'));
      });
      const byKey = new Map(keys.map((key, i) => [key, values[i]]));
      // Whatever is there and not read back (a save cut short) goes at the next save.
      stored = new Set(keys);
      written = new WeakMap();
      const head = byKey.get(HEAD);
      if (!head || !Array.isArray(head.keys)) return null;
      const {keys: listed, ...rest} = head;
      const files = listed.map((/** @type {IDBValidKey} */ key) => {
        const file = byKey.get(key);
        if (file && file.sums instanceof Uint8Array) written.set(file.sums, key);
        return file;
      });
      return {...rest, files};
    },
    clear: () => {
      stored = new Set();
      written = new WeakMap();
      return run('readwrite', (store) => store.clear()).then(() => undefined);
    },
  };
}

// JSON keeps no byte arrays: in localStorage each is an object of one key, its bytes in
// base64, and is a Uint8Array again when read, as IndexedDB gives it back.
const BYTES = '$bytes';

/**
 * @param {string} _key
 * @param {unknown} value
 */
function bytesOut(_key, value) {
  if (!(value instanceof Uint8Array)) return value;
  let text = '';
  for (let i = 0; i < value.length; i += 0x8000) {
    text += String.fromCharCode(...value.subarray(i, i + 0x8000));
  }
  return {[BYTES]: btoa(text)};
}

/**
 * @param {string} _key
 * @param {any} value
 */
function bytesIn(_key, value) {
  if (!value || typeof value !== 'object' || typeof value[BYTES] !== 'string') return value;
  if (Object.keys(value).length !== 1) return value;
  const text = atob(value[BYTES]);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

/**
 * @param {Storage} storage
 * @returns {PoolStore}
 */
function localStore(storage) {
  return {
    kind: 'localStorage',
    save: async (value) => storage.setItem(LOCAL_KEY, JSON.stringify(value, bytesOut)),
    load: async () => {
      const text = storage.getItem(LOCAL_KEY);
      return text === null ? null : JSON.parse(text, bytesIn);
    },
    clear: async () => storage.removeItem(LOCAL_KEY),
  };
}

// The storage of this browser: IndexedDB, else localStorage, else none (save rejects, so the
// page knows the pool is not kept and asks before it is left).
/**
 * @param {any} [scope]  the window (or worker) whose storage is used
 * @returns {PoolStore}
 */
export function openPoolStore(scope = globalThis) {
  let indexedDB;
  let storage;
  // Reading either may throw where storage is switched off (a file:// page in some settings).
  try {
    indexedDB = scope.indexedDB || null;
  } catch {
    indexedDB = null;
  }
  try {
    storage = scope.localStorage || null;
  } catch {
    storage = null;
  }
  if (indexedDB) {
    const primary = indexedStore(indexedDB);
    if (!storage) return primary;
    // A browser may have IndexedDB and still refuse to open it (Firefox in private windows
    // once did): then localStorage serves.
    const fallback = localStore(storage);
    /** @type {PoolStore | null} */
    let chosen = null;
    const pick = async () => {
      if (chosen) return chosen;
      try {
        await primary.load();
        chosen = primary;
      } catch {
        chosen = fallback;
      }
      return chosen;
    };
    return {
      get kind() {
        return chosen ? chosen.kind : 'indexedDB';
      },
      save: async (value) => (await pick()).save(value),
      load: async () => (await pick()).load(),
      clear: async () => (await pick()).clear(),
    };
  }
  if (storage) return localStore(storage);
  const none = () => Promise.reject(new Error('this browser keeps nothing for the page'));
  return {kind: 'none', save: none, load: async () => null, clear: async () => undefined};
}
