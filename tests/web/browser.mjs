// SPDX-License-Identifier: GPL-2.0-or-later
// Headless Chromium from the system (no browser download), on a new empty profile.
import fs from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH');
}

// `options`: further context options (touch, device scale, time zone).
// `options.args`: further command line switches of the browser (a fake camera).
export async function launchBrowser(workDir, viewport, {args: switches = [], ...options} = {}) {
  const userDataDir = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...switches);
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport,
    ...options,
  });
  const page = context.pages()[0] || (await context.newPage());
  return {context, page};
}

// Runs a test script's checks, then its clean-up, whatever happened: the first failure is the
// script's "not ok" and exit status 1.
export async function runChecks(checks, cleanUp) {
  let failed = false;
  try {
    await checks();
  } catch (error) {
    failed = true;
    console.error(`not ok - ${error.message}`);
  } finally {
    await cleanUp();
  }
  process.exit(failed ? 1 : 0);
}
