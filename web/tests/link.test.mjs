// The address that carries a build: written after each Accept that shows
// results, read once on opening; whatever it holds lands in the fields as
// text and nothing else.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  siteInBrowser, openPage, fill, shown, errorBox, waitForBox, nativeAccept, byRole,
} from './browser.mjs';

const session = siteInBrowser();

const query = (page) => page.evaluate(() => location.search);
const historyLength = (page) => page.evaluate(() => history.length);
const resultShown = () => document.querySelector('[data-role="lifeForce"]').value !== '';

test('Accept writes the build into the address, and the address gives it back', async () => {
  const c = { cls: 5, level: '30', endurance: '-7', strength: '3', intellect: '-1', agility: '-20' };
  const { page } = await openPage(session.browser, session.server.url);
  const entries = await historyLength(page);
  await fill(page, c);
  await page.click(byRole('accept'));
  await page.waitForFunction(resultShown);
  assert.equal(await query(page),
    '?class=5&level=30&endurance=-7&strength=3&intellect=-1&agility=-20');
  assert.equal(await historyLength(page), entries, 'replaced in place');
  const computed = await shown(page);

  // Texts as typed, spaces and signs and all.
  await fill(page, { cls: 2, level: ' 12', endurance: '+5', strength: '$1F', intellect: '0x1F', agility: '007' });
  await page.click(byRole('accept'));
  const odd = await query(page);
  const oddShown = await shown(page);
  assert.equal(new URLSearchParams(odd).get('level'), ' 12');

  // An error leaves the address as it was.
  await fill(page, { cls: 2, agility: 'abc' });
  await page.click(byRole('accept'));
  await waitForBox(page);
  await page.keyboard.press('Escape');
  assert.equal(await query(page), odd);
  await page.close();

  for (const [address, expected] of [
    ['?class=5&level=30&endurance=-7&strength=3&intellect=-1&agility=-20', computed],
    [odd, oddShown],
  ]) {
    const opened = await openPage(session.browser, session.server.url + address);
    await opened.page.waitForFunction(resultShown);
    assert.deepEqual(await shown(opened.page), expected, address);
    assert.equal(await query(opened.page), address);
    assert.deepEqual(opened.problems, []);
    await opened.page.close();
  }
});

test('a build too long for a link leaves the address without one, the window as it was', async () => {
  const { page } = await openPage(session.browser, session.server.url);
  // Zeros before a number are still that number; the address grows with them.
  const length = (zeros) => page.evaluate((n) => `${location.origin}${location.pathname}`.length
    + '?class=0&level=&endurance=5&strength=5&intellect=5&agility=5'.length + n + 1, zeros);
  const room = 2000 - await length(0);
  for (const [name, zeros, carried] of [['at the longest', room, true], ['one longer', room + 1, false]]) {
    const level = `${'0'.repeat(zeros)}7`;
    await fill(page, { cls: 0, level, endurance: '5', strength: '5', intellect: '5', agility: '5' });
    await page.evaluate(() => { document.querySelector('[data-role="lifeForce"]').value = ''; });
    await page.click(byRole('accept'));
    await page.waitForFunction(resultShown);
    const { href, search } = await page.evaluate(() => ({ href: location.href, search: location.search }));
    assert.equal(new URLSearchParams(search).get('level') === level, carried, name);
    assert.ok(href.length <= 2000, name);
    assert.equal((await shown(page)).fields[0], level, name);
  }
  await page.close();
});

test('whatever an address holds is only ever text in a field', async () => {
  const huge = '9'.repeat(100000);
  const cases = [
    { name: 'markup and script', address: '?agility=<img src=x onerror=alert(1)>',
      fields: ['1', '5', '5', '5', '<img src=x onerror=alert(1)>'], cls: 0 },
    { name: 'script in every key', address: '?class=<script>&level="><svg onload=alert(1)>&endurance=javascript:alert(1)',
      fields: ['"><svg onload=alert(1)>', 'javascript:alert(1)', '5', '5', '5'], cls: 0 },
    { name: 'class beyond the list', address: '?class=7&level=2', fields: ['2', '5', '5', '5', '5'], cls: 0 },
    { name: 'negative class', address: '?class=-1&level=2', fields: ['2', '5', '5', '5', '5'], cls: 0 },
    { name: 'class not a number', address: '?class=abc&level=2', fields: ['2', '5', '5', '5', '5'], cls: 0 },
    { name: 'class with a sign', address: '?class=%2B3&level=2', fields: ['2', '5', '5', '5', '5'], cls: 0 },
    { name: 'class with a leading zero', address: '?class=03&level=2', fields: ['2', '5', '5', '5', '5'], cls: 0 },
    { name: 'class alone', address: '?class=3', fields: ['1', '5', '5', '5', '5'], cls: 3 },
    { name: 'repeated keys: the first counts', address: '?class=1&class=2&level=3&level=4',
      fields: ['3', '5', '5', '5', '5'], cls: 1 },
    { name: 'encoded text', address: '?agility=%D0%BF%D1%8F%D1%82%D1%8C&strength=%2B7',
      fields: ['1', '5', '+7', '5', 'пять'], cls: 0 },
    { name: 'no value', address: '?level=&class=4', fields: ['', '5', '5', '5', '5'], cls: 4 },
    { name: 'huge value, cut to what a field holds', address: `?level=${huge}`,
      fields: ['9'.repeat(32767), '5', '5', '5', '5'], cls: 0 },
    { name: 'unknown keys only', address: '?foo=1&bar=%3Cb%3E', fields: ['1', '5', '5', '5', '5'], cls: 0, pressed: false },
  ];
  const expected = nativeAccept(cases.map((c) => ({
    cls: c.cls, level: c.fields[0], endurance: c.fields[1], strength: c.fields[2],
    intellect: c.fields[3], agility: c.fields[4],
  })));
  for (const [i, c] of cases.entries()) {
    const { page, problems, requests } = await openPage(session.browser, session.server.url + c.address);
    const want = expected[i];
    if (c.pressed === false) {
      assert.equal((await shown(page)).summary, '', c.name);
    } else if (want.results) {
      await page.waitForFunction(() => document.querySelector('[data-role="summary"]').textContent !== '',
        { timeout: 5000 }).catch(async () => {
        throw new Error(`${c.name}: ${JSON.stringify(await shown(page))} ${problems}`);
      });
      assert.equal((await shown(page)).summary, want.results.summary, c.name);
    } else {
      await waitForBox(page);
      const box = await errorBox(page);
      assert.equal(box.text, want.error.text, c.name);
      assert.deepEqual(box.elements, ['bdi'], c.name);
    }
    const now = await shown(page);
    assert.deepEqual(now.fields, c.fields, c.name);
    assert.equal(now.cls, c.cls, c.name);
    // Nothing was made of it: no element, no request, no script.
    assert.equal(await page.$('img[src=x], script:not([src]), svg[onload]'), null, c.name);
    assert.ok(requests.every((r) => r.startsWith(session.server.url)), c.name);
    assert.ok(!requests.some((r) => new URL(r).pathname === '/x'), c.name);
    assert.deepEqual(problems, [], c.name);
    await page.close();
  }
});
