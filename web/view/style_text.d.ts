// SPDX-License-Identifier: GPL-2.0-or-later
// A style sheet imported by a view is its text (minified by the build, web/build/build.js).
declare module '*.css' {
  const text: string;
  export default text;
}
