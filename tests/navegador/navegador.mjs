// Debian's chromium, headless, through playwright-core: never a browser of
// playwright's own.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';

// A fresh profile each time (playwright passes it as --user-data-dir).
export async function abreNavegador(viewport = {width: 1300, height: 1040}) {
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_navegador_'));
  const contexto = await chromium.launchPersistentContext(perfil, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
  const cierra = async () => {
    await contexto.close().catch(() => {});
    fs.rmSync(perfil, {recursive: true, force: true});
  };
  return {contexto, cierra};
}
