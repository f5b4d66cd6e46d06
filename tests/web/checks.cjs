// Checks that note a fault and go on, so that one test reports every fault
// it meets, and fails at its end with all of them.
'use strict';
const assert = require('assert');

// check(condition, what): notes what if the condition is false; returns it.
function checker() {
  const faults = [];
  const check = (condition, what) => {
    if (!condition) faults.push(what);
    return condition;
  };
  check.faults = faults;
  return check;
}

// A test's body given a check of its own: fn(check, t). The test fails with
// every fault noted, and with what was thrown, if anything was.
const checked = (fn) => async (t) => {
  const check = checker();
  try {
    await fn(check, t);
  } catch (e) {
    if (check.faults.length) e.message = `${check.faults.join('\n')}\n${e.message}`;
    throw e;
  }
  if (check.faults.length) assert.fail(check.faults.join('\n'));
};

// For a hook, where a fault stops everything after it.
const strict = (condition, what) => {
  assert.ok(condition, what);
  return condition;
};

module.exports = { checked, strict };
