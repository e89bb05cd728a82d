// The payment devices' windows in a real browser: zovmuestra shows the card
// terminal's window waiting on a terminal that never answers, which a
// person cancels, and the recycler's XML reader on a levels reply.
//   node tests/navegador/dispositivos.mjs <build folder> <path of zovmuestra>
// Screenshots go to <build folder>/capturas/dispositivos-*.png.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test, {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {abreNavegador, control, espera} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const [carpetaBuild, binario] = process.argv.slice(2).map((a) => path.resolve(a));
if (!carpetaBuild || !binario) {
  console.error('usage: node dispositivos.mjs <build folder> <path of zovmuestra>');
  process.exit(2);
}
const capturas = path.join(carpetaBuild, 'capturas');
fs.mkdirSync(capturas, {recursive: true});
const PLAZO = 30000;
const TARJETA = 'Frm_TarjetasVuviz';
const XML = 'FrmXml';

let navegador;
let carpeta;
let hijo;
before(async () => {
  navegador = await abreNavegador();
  carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_dispositivos_inst_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
});
after(async () => {
  if (navegador) await navegador.cierra();
  if (hijo && hijo.exitCode === null && hijo.signalCode === null) hijo.kill('SIGKILL');
  if (carpeta) fs.rmSync(carpeta, {recursive: true, force: true});
});

test('the card terminal\'s window waits with the sale on it until a person cancels it, and the XML reader shows the reply it read', async () => {
  hijo = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0', TARJETA, XML],
               {stdio: ['ignore', 'pipe', 'pipe']});
  const visto = {salida: ''};
  hijo.stdout.setEncoding('utf8').on('data', (t) => { visto.salida += t; });
  hijo.stderr.setEncoding('utf8').on('data', (t) => { visto.salida += t; });
  const pagina = await navegador.contexto.newPage();
  pagina.on('pageerror', (e) => console.log('page error:', e.message));
  try {
    const [, direccion] = await espera(hijo, visto, /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m);
    await espera(hijo, visto, new RegExp(`^Dialogo ${TARJETA}$`, 'm'));
    await pagina.goto(direccion);
    const tarjeta = pagina.locator(`.forma.modal[data-forma="${TARJETA}"]:not([hidden])`);
    await tarjeta.waitFor({state: 'visible', timeout: PLAZO});
    // The request went out and the window waits for the reply.
    await control(pagina, TARJETA, 'List1').locator('.elemento-lista', {hasText: 'Voy a enviarr'})
      .waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await control(pagina, TARJETA, 'eImporte').inputValue(), '2560');
    assert.equal(await control(pagina, TARJETA, 'eReferencia').inputValue(), 'TA0000000000017');
    assert.equal(await control(pagina, TARJETA, 'eCodigoLector').inputValue(), '74200018');
    const elegida = await control(pagina, TARJETA, 'cTipoOperacion').locator('.elemento-lista')
      .allInnerTexts();
    assert.deepEqual(elegida.map((t) => t.trim()),
                     ['V Venta', 'D Devolución', 'T Test saldo', 'P Preautorización',
                      'X Cancelación']);
    await pagina.screenshot({path: path.join(capturas, 'dispositivos-tarjeta.png')});
    // The cancel ends the wait at once (the terminal would keep it for a
    // minute).
    const antes = Date.now();
    await control(pagina, TARJETA, 'Command1').click();
    await tarjeta.waitFor({state: 'detached', timeout: PLAZO});
    assert.ok(Date.now() - antes < 20000, `the cancel took ${Date.now() - antes} ms`);

    await espera(hijo, visto, new RegExp(`^Dialogo ${XML}$`, 'm'));
    const xml = pagina.locator(`.forma.modal[data-forma="${XML}"]:not([hidden])`);
    await xml.waitFor({state: 'visible', timeout: PLAZO});
    const arbol = control(pagina, XML, 'Tree').locator('.elemento-lista');
    await arbol.first().waitFor({state: 'visible', timeout: PLAZO});
    const nodos = (await arbol.allInnerTexts()).map((t) => t.trim());
    assert.deepEqual(nodos.slice(0, 6), ['<Niveles>', '<Nivel>', '<Pieza>', '500', '<Cantidad>', '2']);
    assert.equal(await control(pagina, XML, 'Text2').inputValue(), ' 500=2# 1000=1#$3000$');
    assert.match(await control(pagina, XML, 'Text1').inputValue(), /I15122026_103001\.OK$/);
    await pagina.screenshot({path: path.join(capturas, 'dispositivos-xml.png')});
    await control(pagina, XML, 'Command2').click();
    await xml.waitFor({state: 'detached', timeout: PLAZO});
    const codigo = await new Promise((resolver) => {
      if (hijo.exitCode !== null) resolver(hijo.exitCode);
      else hijo.once('exit', (c) => resolver(c));
    });
    assert.equal(codigo, 0, visto.salida);
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${visto.salida}`;
    throw error;
  } finally {
    await pagina.close();
  }
});
