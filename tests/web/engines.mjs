// SPDX-License-Identifier: GPL-2.0-or-later
// One small interface over the three browser engines a classroom has, each from the system
// (no browser download) on a new empty profile: Chromium through Playwright, Firefox through
// WebDriver BiDi (Puppeteer), WebKitGTK's MiniBrowser through WebKitWebDriver (Selenium).
//
//   const engine = await openEngine(name, workDir, {width, height}, {touch, scale});
//   engine.touch              whether the page sees a phone's or a tablet's screen (touch as
//                             its pointer, `scale` device pixels to a CSS pixel): asked for with
//                             {touch: true, scale}, where the engine can emulate one (Chromium);
//                             {touch: false}: a mouse alone (in Chromium, which otherwise has a
//                             touch screen beside the mouse for taps, no taps then);
//                             {camera: file}: a camera playing the Y4M video file, where the
//                             engine has such a camera (Chromium)
//   engine.goto(url)          loads url and waits for its load event
//   engine.reload()           loads the page again and waits for its load event
//   engine.evaluate(fn, arg)  runs fn(arg) in the page, awaits it, returns its value
//   engine.press(key)         a key of the keyboard: one character or a key's name ('Escape',
//                             'Enter', 'Tab', 'ArrowDown', 'PageDown', 'F5'), with modifiers
//                             before it ('Shift+Tab', 'Control+r')
//   engine.tap(selector)      a finger's tap at the element's centre
//   engine.click(selector)    a mouse click at the element's centre
//   engine.download(selector, how) taps (or with how 'click' clicks) the element; the file
//                             the browser saves, {name, bytes}
//   engine.resize({width, height})  the page's viewport, once the page has it; the size the
//                             page got (a window may keep a least size of its own)
//   engine.printMedia(fn, arg) runs fn(arg) in the page laid out for print: the engine's own
//                             emulation where it has one, else the page's print rules applied
//                             on screen; {how, value}
//   engine.pdf()              the page printed as PDF by the engine, or null where it cannot
//   engine.screenshot(file)   the page as it is in sight, written to file as PNG
//   engine.problems           console errors and uncaught errors the driver reported
//   engine.close()
// The browser runs with the time zone UTC, so that the page's local time is the test's.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import {launchBrowser} from './browser.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A check of the page that failed: reported by its message alone, without a stack.
export class Failure extends Error {}

export function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// A driver's answer lost on the way back, not the page's: WebKitWebDriver on a loaded machine
// now and then answers a script that ran with "Could not parse script result".
const LOST_ANSWER = /Could not parse script result/;

// Runs condition(arg) in the page every 0.1 s until it holds, for up to timeoutMs on the clock.
// The condition only reads the page, so an answer lost by the driver is asked for again.
export async function waitUntil(engine, condition, arg, what, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    try {
      if (await engine.evaluate(condition, arg)) return;
    } catch (error) {
      if (!LOST_ANSWER.test(String(error?.message)) || Date.now() > end) throw error;
    }
    if (Date.now() > end) throw new Failure(`${what}: not within ${timeoutMs / 1000} s`);
    await sleep(100);
  }
}

// A click that is to make `condition` true, clicked again until it does or `timeoutMs` have
// passed on the clock: a click the driver aims at where the element was a moment before, as
// the page is laid out again (WebKit under load), is lost.
export async function clickUntil(engine, selector, condition, arg, what, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    await engine.click(selector);
    const settle = Date.now() + 2000;
    while (Date.now() < settle) {
      if (await engine.evaluate(condition, arg)) return;
      await sleep(100);
    }
    if (Date.now() > end) throw new Failure(`${what}: not within ${timeoutMs / 1000} s`);
  }
}

// An action on an element, done once the element can take it: found, shown and not covered. A driver that refuses it for any of these is asked again until `ACTION_MS` have
// passed on the clock (a loaded machine lays the page out late); other errors are errors.
const ACTION_MS = 60000;
const NOT_READY =
  /not interactable|not visible|is detached|intercepted|stale element|no such element|no element|not clickable|Node is either not visible/i;
async function whenReady(selector, act) {
  const end = Date.now() + ACTION_MS;
  for (;;) {
    try {
      return await act();
    } catch (error) {
      const text = `${error.name}: ${error.message}`;
      if (!NOT_READY.test(text)) throw error;
      if (Date.now() > end) {
        throw new Error(`${selector} could not take the action: ${text}`, {cause: error});
      }
      await sleep(50);
    }
  }
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// The size of `file`, or null once it has gone: a browser may write a download under a name of
// its own and rename it when done (Firefox 140 does), between our look at the folder and this.
function sizeOf(file) {
  try {
    return fs.statSync(file).size;
  } catch (error) {
    if (error.code === 'ENOENT') return null;
    throw error;
  }
}

// The one file the browser saves in `dir` that was not there `before`, once written (no
// partial file beside it and its size the same on two looks), and then removed.
async function savedFile(dir, before, what, timeoutMs = 60000) {
  const partial = /\.(part|wkdownload|download|crdownload)$/;
  const end = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    const names = fs.readdirSync(dir).filter((name) => !before.has(name) && !name.startsWith('.'));
    const done = names.filter((name) => !partial.test(name));
    if (done.length === 1 && done.length === names.length) {
      const file = path.join(dir, done[0]);
      const size = sizeOf(file);
      if (size !== null && size > 0 && last === `${done[0]} ${size}`) {
        // Taken away, so that a later file of the same name keeps its name.
        const bytes = fs.readFileSync(file);
        fs.rmSync(file);
        return {name: done[0], bytes};
      }
      last = size === null ? null : `${done[0]} ${size}`;
    } else {
      last = null;
    }
    if (Date.now() > end) throw new Error(`${what}: no saved file, the folder holds ${names}`);
    await sleep(100);
  }
}

function downloadsIn(dir, tap, click) {
  return async (selector, how = 'tap') => {
    const before = new Set(fs.readdirSync(dir));
    await (how === 'click' ? click : tap)(selector);
    return savedFile(dir, before, `download from ${selector}`);
  };
}

// A key with its modifiers, as press() takes it: 'Shift+Tab' is ['Shift', 'Tab'], '+' is '+'.
const keysOf = (key) => (key.length > 1 && key.includes('+') ? key.split('+') : [key]);

async function chromium(workDir, viewport, {touch, scale = 3, camera} = {}) {
  // A camera that plays a video file (Y4M) in a loop, allowed without asking.
  const args = camera
    ? [
        '--use-fake-device-for-media-stream',
        '--use-fake-ui-for-media-stream',
        `--use-file-for-fake-video-capture=${camera}`,
      ]
    : [];
  const {context, page} = await launchBrowser(workDir, viewport, {
    args,
    hasTouch: touch !== false,
    timezoneId: 'UTC',
    acceptDownloads: true,
    ...(touch ? {isMobile: true, deviceScaleFactor: scale} : {}),
  });
  page.setDefaultTimeout(60000);
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  const tap = (selector) => page.locator(selector).tap();
  const click = (selector) => page.locator(selector).click();
  return {
    touch: touch === true,
    problems,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    tap,
    click,
    download: async (selector, how = 'tap') => {
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        (how === 'click' ? click : tap)(selector),
      ]);
      return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
    },
    resize: async (size) => {
      await page.setViewportSize(size);
      return size;
    },
    printMedia: async (fn, arg) => {
      await page.emulateMedia({media: 'print'});
      try {
        return {how: 'emulated print media', value: await page.evaluate(fn, arg)};
      } finally {
        // No emulation afterwards (not 'screen', which a PDF would then be printed with).
        await page.emulateMedia({media: null});
      }
    },
    pdf: () => page.pdf({format: 'A4', preferCSSPageSize: true}),
    screenshot: async (file) => fs.writeFileSync(file, await page.screenshot()),
    close: () => context.close(),
  };
}

function noFakeCamera(name, {camera}) {
  if (camera) throw new Error(`${name} has no camera playing a file here`);
}

async function firefox(workDir, viewport, device = {}) {
  noFakeCamera('firefox', device);
  const {default: puppeteer} = await import('puppeteer-core');
  const executablePath = findOnPath(['firefox-esr', 'firefox']);
  if (!executablePath) throw new Error('firefox-esr not found on PATH');
  // A home of its own: as root Firefox would otherwise use, and write to, root's.
  const home = fs.mkdtempSync(path.join(workDir, 'firefox-home-'));
  const downloads = path.join(home, 'downloads');
  fs.mkdirSync(downloads);
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath,
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(workDir, 'firefox-profile-')),
    env: {...process.env, HOME: home, TZ: 'UTC'},
    defaultViewport: viewport,
    timeout: 60000,
    protocolTimeout: 60000,
    extraPrefsFirefox: {
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
      'browser.download.alwaysOpenPanel': false,
    },
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  page.setDefaultTimeout(60000);
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  const element = async (selector) => {
    const found = await page.$(selector);
    if (!found) throw new Error(`no element ${selector}`);
    return found;
  };
  const tap = (selector) => whenReady(selector, async () => (await element(selector)).tap());
  const click = (selector) => whenReady(selector, async () => (await element(selector)).click());
  const evaluate = (fn, arg) => page.evaluate(fn, arg);
  return {
    touch: false, // no touch screen nor device scale through WebDriver BiDi here
    problems,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate,
    press: async (key) => {
      const [last, ...modifiers] = keysOf(key).reverse();
      for (const modifier of modifiers.reverse()) await page.keyboard.down(modifier);
      await page.keyboard.press(last);
      for (const modifier of modifiers.reverse()) await page.keyboard.up(modifier);
    },
    tap,
    click,
    download: downloadsIn(downloads, tap, click),
    resize: async (size) => {
      try {
        await page.setViewport(size);
      } catch (error) {
        // Puppeteer sends a screen orientation with every viewport, which Firefox before 141
        // (Debian 12's first ESR) does not know; the viewport itself is set all the same.
        if (!/unknown command emulation\.setScreenOrientationOverride/.test(String(error))) {
          throw error;
        }
      }
      await viewportIs(evaluate, size);
      return size;
    },
    // Media emulation goes through the Chrome protocol in Puppeteer, which Firefox lacks.
    printMedia: async (fn, arg) => {
      try {
        await page.emulateMediaType('print');
      } catch {
        return printRulesOnScreen(evaluate, fn, arg);
      }
      try {
        return {how: 'emulated print media', value: await evaluate(fn, arg)};
      } finally {
        await page.emulateMediaType();
      }
    },
    // BiDi's browsingContext.print.
    pdf: () => page.pdf({format: 'A4', preferCSSPageSize: true}),
    screenshot: async (file) => fs.writeFileSync(file, await page.screenshot()),
    close: () => browser.close(),
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver answers on its port once it is up.
async function waitForDriver(url, driverProcess, log, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (driverProcess.exitCode !== null) {
      throw new Error(`WebKitWebDriver ended: ${fs.readFileSync(log, 'utf8')}`);
    }
    try {
      if ((await fetch(`${url}/status`)).ok) return;
    } catch {
      // not listening yet
    }
    if (Date.now() > end) throw new Error(`WebKitWebDriver did not answer at ${url}`);
    await sleep(100);
  }
}

async function webkit(workDir, viewport, device = {}) {
  noFakeCamera('webkit', device);
  const {Builder, By, Key} = await import('selenium-webdriver');
  const {Pointer} = await import('selenium-webdriver/lib/input.js');
  const executable = findOnPath(['WebKitWebDriver']);
  if (!executable) throw new Error('WebKitWebDriver not found on PATH');
  const home = fs.mkdtempSync(path.join(workDir, 'webkit-home-'));
  // MiniBrowser saves downloads in the user's download folder, named here.
  const downloads = path.join(home, 'downloads');
  fs.mkdirSync(downloads);
  fs.mkdirSync(path.join(home, '.config'));
  fs.writeFileSync(
    path.join(home, '.config', 'user-dirs.dirs'),
    'XDG_DOWNLOAD_DIR="$HOME/downloads"\n',
  );
  const port = await freePort();
  const log = path.join(home, 'driver.log');
  const out = fs.openSync(log, 'w');
  const env = {...process.env, HOME: home, TZ: 'UTC', XDG_CONFIG_HOME: path.join(home, '.config')};
  const driverProcess = spawn(executable, [`--port=${port}`], {env, stdio: ['ignore', out, out]});
  fs.closeSync(out);
  const server = `http://127.0.0.1:${port}`;
  let driver;
  try {
    await waitForDriver(server, driverProcess, log);
    driver = await new Builder()
      .usingServer(server)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {args: ['--automation']},
      })
      .build();
    await driver.manage().setTimeouts({script: 60000, pageLoad: 60000});
    await driver
      .manage()
      .window()
      .setRect({x: 0, y: 0, ...viewport});
  } catch (error) {
    driverProcess.kill();
    throw error;
  }
  const evaluate = async (fn, arg) => {
    const result = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (${fn}).call(null, arguments[0])).then(
             (value) => done({value}), (error) => done({error: String(error)}));`,
      arg,
    );
    if (result.error !== undefined) throw new Error(result.error);
    return result.value;
  };
  // WebKitWebDriver taps what is shown at the element's centre: the element must be shown
  // there, not covered, and its centre within the window.
  const ready = async (selector) => {
    const element = await driver.findElement(By.css(selector));
    const shown = await driver.executeScript(
      `const e = arguments[0];
       e.scrollIntoView({block: 'nearest', inline: 'nearest'});
       const r = e.getBoundingClientRect();
       const x = r.left + r.width / 2, y = r.top + r.height / 2;
       const top = document.elementFromPoint(x, y);
       return r.width > 0 && r.height > 0 && !!top && (top === e || e.contains(top));`,
      element,
    );
    if (!shown) throw new Error(`${selector}: element not interactable yet`);
    return element;
  };
  const tap = (selector) =>
    whenReady(selector, async () => {
      const element = await ready(selector);
      const finger = new Pointer('finger', Pointer.Type.TOUCH);
      await driver
        .actions()
        .insert(finger, finger.move({origin: element}), finger.press(), finger.release())
        .perform();
    });
  const keys = {
    Escape: Key.ESCAPE,
    Enter: Key.ENTER,
    Tab: Key.TAB,
    ArrowDown: Key.ARROW_DOWN,
    PageDown: Key.PAGE_DOWN,
    Shift: Key.SHIFT,
    Control: Key.CONTROL,
    F5: Key.F5,
    F11: Key.F11,
    F12: Key.F12,
  };
  const click = (selector) => whenReady(selector, async () => (await ready(selector)).click());
  return {
    touch: false, // WebDriver emulates no device; MiniBrowser's window is wider than a phone
    problems: [], // the classic WebDriver protocol has no console; the page's own record serves
    goto: (url) => driver.get(url),
    reload: () => driver.navigate().refresh(),
    evaluate,
    press: async (key) => {
      const [last, ...modifiers] = keysOf(key)
        .map((name) => keys[name] || name)
        .reverse();
      let actions = driver.actions();
      for (const modifier of [...modifiers].reverse()) actions = actions.keyDown(modifier);
      actions = actions.sendKeys(last);
      for (const modifier of modifiers) actions = actions.keyUp(modifier);
      await actions.perform();
    },
    tap,
    click,
    download: downloadsIn(downloads, tap, click),
    // The window's outer size is set: the frame around the page is measured and added. The
    // window keeps a least size of its own (MiniBrowser's is wider than a phone): the page
    // gets the size the window got.
    // A window still leaving full screen (a chart shown large a moment before) keeps its
    // size: the size is set again, on the clock, until the page has it.
    resize: async (size) => {
      const end = Date.now() + 60000;
      for (;;) {
        const outer = await driver.manage().window().getRect();
        const inner = await evaluate(() => [window.innerWidth, window.innerHeight]);
        const frame = [outer.width - inner[0], outer.height - inner[1]];
        const got = await driver
          .manage()
          .window()
          .setRect({
            width: size.width + frame[0],
            height: size.height + frame[1],
          });
        const reached = {width: got.width - frame[0], height: got.height - frame[1]};
        try {
          await viewportIs(evaluate, reached, 3000);
          return reached;
        } catch (error) {
          if (Date.now() > end) throw error;
        }
      }
    },
    // WebDriver has no media emulation.
    printMedia: (fn, arg) => printRulesOnScreen(evaluate, fn, arg),
    // WebDriver's Print command, where the driver has it (WebKitWebDriver 2.50 does not).
    pdf: async () => {
      try {
        return Buffer.from(await driver.printPage({width: 21, height: 29.7}), 'base64');
      } catch (error) {
        if (/unknown command|unsupported operation/i.test(`${error.name} ${error.message}`)) {
          return null;
        }
        throw error;
      }
    },
    screenshot: async (file) =>
      fs.writeFileSync(file, Buffer.from(await driver.takeScreenshot(), 'base64')),
    close: async () => {
      try {
        await driver.quit();
      } finally {
        driverProcess.kill();
      }
    },
  };
}

// A resized window reaches the page a little later.
async function viewportIs(evaluate, {width, height}, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const [w, h] = await evaluate(() => [window.innerWidth, window.innerHeight]);
    if (w === width && h === height) return;
    if (Date.now() > end) throw new Error(`the page is ${w} x ${h}, not ${width} x ${height}`);
    await sleep(100);
  }
}

// For an engine that cannot lay a page out for print on screen: the page's own print rules
// (its `@media print` blocks) are applied as screen rules for the time fn runs.
async function printRulesOnScreen(evaluate, fn, arg) {
  const value = await evaluate(
    async ([source, arg]) => {
      const rules = [];
      for (const sheet of document.styleSheets) {
        for (const rule of sheet.cssRules) {
          if (rule instanceof CSSMediaRule && rule.media.mediaText === 'print') {
            for (const inner of rule.cssRules) rules.push(inner.cssText);
          }
        }
      }
      if (rules.length === 0) throw new Error('the page has no print rules');
      const style = document.createElement('style');
      style.textContent = rules.join('\n');
      document.head.append(style);
      try {
        return await new Function(`return (${source})`)()(arg);
      } finally {
        style.remove();
      }
    },
    [String(fn), arg],
  );
  return {how: 'its print rules applied on screen', value};
}

const engines = {chromium, firefox, webkit};

export function openEngine(name, workDir, viewport, device = {}) {
  const open = engines[name];
  if (!open) throw new Error(`unknown engine ${name}: one of ${Object.keys(engines)}`);
  return open(workDir, viewport, device);
}
