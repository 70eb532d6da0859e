// A lecturer publishes announcements on the web page in a real browser: once with a picture chosen
// in the file field, once without one, and sees both listed with the picture shown.
// Settings come from the environment (the C++ test that starts kampus-api sets them):
//   KAMPUS_CHROMIUM, KAMPUS_PAGE (full address of informasi.html), KAMPUS_LOGIN, KAMPUS_PASSWORD,
//   KAMPUS_PICTURE (a PNG file to choose), KAMPUS_SCREENSHOT (optional PNG path).
// Prints one line per step; exits 1 with the reason when a step fails.
import { STEP_MS, env, fail, runInBrowser, step } from './browser-session.mjs';

async function publish(page, text, picture) {
  await page.type('#text', text);
  if (picture) {
    const field = await page.$('#gambar');
    await field.uploadFile(picture);
  }
  const [answer] = await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('form[enctype] button[type=submit]')]);
  if (!answer || answer.status() !== 200) fail(`publishing "${text}" ended with status ${answer && answer.status()}`);
}

runInBrowser(async (page) => {
  const address = env('KAMPUS_PAGE');

  await page.goto(address, { waitUntil: 'load' });
  await page.type('#login', env('KAMPUS_LOGIN'));
  await page.type('#password', env('KAMPUS_PASSWORD'));
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('button[type=submit]')]);
  if (page.url() !== address) fail(`not at the announcement page after signing in: ${page.url()}`);
  step('signed in');

  await publish(page, 'Kuliah umum hari Jumat', env('KAMPUS_PICTURE'));
  step('published with a picture');
  await publish(page, 'Tanpa gambar', null);
  step('published without a picture');

  const texts = await page.$$eval('article p:first-child', (ps) => ps.map((p) => p.textContent));
  if (JSON.stringify(texts) !== JSON.stringify(['Tanpa gambar', 'Kuliah umum hari Jumat'])) {
    fail(`listed: ${JSON.stringify(texts)}`);
  }
  const pictures = await page.$$eval('article img', (imgs) => imgs.map((i) => (i.complete ? i.naturalWidth : -1)));
  if (JSON.stringify(pictures) !== JSON.stringify([8])) fail(`pictures shown: ${JSON.stringify(pictures)}`);
  step('both listed, newest first, the picture shown');

  if (process.env.KAMPUS_SCREENSHOT) {
    await page.screenshot({ path: process.env.KAMPUS_SCREENSHOT, fullPage: true });
    step(`screenshot ${process.env.KAMPUS_SCREENSHOT}`);
  }
});
