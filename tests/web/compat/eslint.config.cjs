// The page's own scripts against the browsers package.json's browserslist
// names (eslint-plugin-compat): an API that one of them lacks fails, unless
// the code asks for it first (typeof X === 'function' and the like).
'use strict';
const compat = require('eslint-plugin-compat');

module.exports = [{
  files: ['**/*.js'],
  plugins: { compat },
  languageOptions: { ecmaVersion: 2017, sourceType: 'script', globals: { window: 'readonly', document: 'readonly' } },
  rules: { 'compat/compat': 'error' },
}];
