// SPDX-License-Identifier: GPL-2.0-or-later
// The class's pool kept on this device until it is emptied: in IndexedDB where the browser
// has it (a pool of many files is larger than localStorage takes), else in localStorage. What
// is kept is the pool model's own serialised form, taken as it is; this file never looks
// inside it. Every save replaces the one before, so a reload finds the pool of the last save.
//
//   const store = openPoolStore();       // picks the storage, opens nothing yet
//   await store.save(serialised)         // resolves once it is written
//   await store.load()                   // the last saved form, or null
//   await store.clear()

const DB_NAME = 'augensumme';
const STORE = 'pool';
const KEY = 'current';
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
   * @param {(store: IDBObjectStore) => IDBRequest} work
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
  return {
    kind: 'indexedDB',
    save: (value) => run('readwrite', (store) => store.put(value, KEY)).then(() => undefined),
    load: async () => (await run('readonly', (store) => store.get(KEY))) ?? null,
    clear: () => run('readwrite', (store) => store.delete(KEY)).then(() => undefined),
  };
}

/**
 * @param {Storage} storage
 * @returns {PoolStore}
 */
function localStore(storage) {
  return {
    kind: 'localStorage',
    save: async (value) => storage.setItem(LOCAL_KEY, JSON.stringify(value)),
    load: async () => {
      const text = storage.getItem(LOCAL_KEY);
      return text === null ? null : JSON.parse(text);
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
