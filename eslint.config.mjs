// SPDX-License-Identifier: GPL-2.0-or-later
// ESLint's checks of the page's scripts, their build tools and their tests: the recommended
// rules, no undeclared names, and const where a name is never assigned again.
import js from './web/node_modules/@eslint/js/src/index.js';
import globals from './web/node_modules/globals/index.js';

export default [
  {ignores: ['**/node_modules/', 'build/', 'build-*/']},
  js.configs.recommended,
  {
    rules: {
      'no-undef': 'error',
      'prefer-const': 'error',
      'no-unused-vars': ['error', {args: 'after-used', caughtErrors: 'none'}],
    },
  },
  {
    // The page: ES modules in the browser.
    files: ['web/**/*.js'],
    ignores: ['web/build/**'],
    languageOptions: {sourceType: 'module', globals: {...globals.browser}},
  },
  {
    // The program's web host library, a script that Emscripten links into augensumme.js:
    // its own names and those of Emscripten's runtime.
    files: ['src/platform/web/web_library.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        Asyncify: 'readonly',
        HEAPU8: 'readonly',
        LibraryManager: 'readonly',
        Module: 'writable',
        UTF8ToString: 'readonly',
        _free: 'readonly',
        augensumme: 'writable',
        mergeInto: 'readonly',
        stackRestore: 'readonly',
      },
    },
  },
  {
    // The build tools and the tests: ES modules under node, with functions run in the page.
    files: ['web/build/**/*.js', 'tests/web/**/*.mjs', 'bench/**/*.mjs', 'eslint.config.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser}},
  },
];
