// The lecturer's way to the class progress page in a real browser: open the address the class
// screen opens, get sent to sign in, come back, see the chart, download the CSV.
// Settings come from the environment (the C++ test that starts kampus-api sets them):
//   KAMPUS_CHROMIUM, KAMPUS_PAGE (full address), KAMPUS_LOGIN, KAMPUS_PASSWORD,
//   KAMPUS_EXPECT_BARS (bars in the chart), KAMPUS_EXPECT_CSV (the CSV's lines, JSON array),
//   KAMPUS_DOWNLOADS (an empty folder), KAMPUS_SCREENSHOT (optional PNG path).
// Prints one line per step; exits 1 with the reason when a step fails.
import fs from 'node:fs';
import path from 'node:path';
import { STEP_MS, env, fail, runInBrowser, step } from './browser-session.mjs';

async function waitForFile(folder, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    const done = fs.readdirSync(folder).filter((f) => !f.endsWith('.crdownload'));
    if (done.length > 0) return path.join(folder, done[0]);
    await new Promise((r) => setTimeout(r, 100));
  }
  return null;
}

runInBrowser(async (page) => {
  const address = env('KAMPUS_PAGE');

  await page.goto(address, { waitUntil: 'load' });
  if (!page.url().includes('masuk.html')) fail(`not sent to sign in: ${page.url()}`);
  step('sent to sign in');

  await page.type('#login', env('KAMPUS_LOGIN'));
  await page.type('#password', env('KAMPUS_PASSWORD'));
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('button[type=submit]')]);
  if (page.url() !== address) fail(`not back at the page after signing in: ${page.url()}`);
  step('signed in and back');

  const bars = await page.$$eval('svg rect.bar', (rects) => rects.length);
  const expected = Number(env('KAMPUS_EXPECT_BARS'));
  if (bars !== expected) fail(`chart has ${bars} bars, expected ${expected}`);
  const visible = await page.$eval('svg', (svg) => svg.getBoundingClientRect().width > 100);
  if (!visible) fail('chart is not drawn');
  step(`chart with ${bars} bars`);

  if (process.env.KAMPUS_SCREENSHOT) {
    await page.screenshot({ path: process.env.KAMPUS_SCREENSHOT, fullPage: true });
    step(`screenshot ${process.env.KAMPUS_SCREENSHOT}`);
  }

  const downloads = env('KAMPUS_DOWNLOADS');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#csv');
  const file = await waitForFile(downloads, STEP_MS);
  if (!file) fail('the CSV did not download');
  const lines = fs.readFileSync(file, 'utf8').split('\r\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const wanted = JSON.parse(env('KAMPUS_EXPECT_CSV'));
  if (JSON.stringify(lines) !== JSON.stringify(wanted)) {
    fail(`CSV rows differ:\n${lines.join('\n')}\nexpected:\n${wanted.join('\n')}`);
  }
  step(`csv ${path.basename(file)} with ${lines.length} lines`);
});
