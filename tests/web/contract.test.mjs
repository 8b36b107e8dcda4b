// SPDX-License-Identifier: GPL-2.0-or-later
// The page's contract with the program (web/contract.js) holds what the program's sources
// say: the keyboard buffer's size and the screen codes the web host reports.
//   node --test contract.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';
import {KEY_BUFFER, Screen} from '../../web/contract.js';

const source = (file) => fs.readFileSync(new URL(`../../${file}`, import.meta.url), 'utf8');

test("the keyboard buffer is the program's", () => {
  const capacity = /kCapacity = (\d+);/.exec(source('src/host/keyboard_queue.h'));
  assert.ok(capacity, 'src/host/keyboard_queue.h names no kCapacity');
  assert.equal(KEY_BUFFER, Number(capacity[1]));
});

test('the screen codes are those the web host reports', () => {
  const main = source('src/app/web_main.cpp');
  const title = /augensumme_show_screen\(screen == Screen::kTitle \? (\d+) : (\d+)/.exec(main);
  const board = /augensumme_show_screen\((\d+), augensumme::ModeNumber/.exec(main);
  assert.ok(title && board, 'src/app/web_main.cpp reports its screens otherwise');
  assert.deepEqual(
    {title: Number(title[1]), prompt: Number(title[2]), board: Number(board[1])},
    {title: Screen.TITLE, prompt: Screen.PROMPT, board: Screen.BOARD},
  );
});
