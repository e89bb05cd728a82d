// The scale's weight label and the price prompt in a real browser:
// zovmuestra shows the main window with the demo's open table on a till
// whose scale program reads the scale; the label waits at 0,000, its touch
// asks whether to reconnect the scale, the scale program's stand-in hands
// over a weight that the label then shows; an article without price typed
// on the code box opens the number keypad with "Introduzca el Precio".
//   node tests/navegador/balanza.mjs <build folder> <path of zovmuestra>
// Screenshots go to <build folder>/capturas/balanza-*.png and precio.png.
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
  console.error('usage: node balanza.mjs <build folder> <path of zovmuestra>');
  process.exit(2);
}
const capturas = path.join(carpetaBuild, 'capturas');
fs.mkdirSync(capturas, {recursive: true});
const PLAZO = 30000;
const VENTANA = 'FrmVentasTactilSuper';

let navegador;
let carpeta;
let hijo;

function sql(fichero, sentencia) {
  execFileSync('sqlite3', ['-cmd', '.timeout 5000', '-cmd',
                           `.load ${path.join(carpetaBuild, 'zovcolacion')}`, fichero, sentencia],
               {stdio: 'pipe', timeout: 30000});
}

before(async () => {
  navegador = await abreNavegador();
  carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_balanza_inst_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
  sql(path.join(carpeta, 'ParametrosLocales.mdb'),
      "UPDATE ParametrosLocales SET Valor = '6' WHERE Codigo = 'BALANZA_TIPO'");
  // The bar's tapa of the day, sold at the price of the day.
  sql(path.join(carpeta, 'servidor', 'ZUPBASE.sqlite'),
      'INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, ' +
      'TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, ' +
      'Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, ' +
      "EsCompra, CodigoBarras, StockMax) VALUES ('405', '04', 'Tapa del dia', 'Tapa', 'Y', 1, 5, " +
      "'BARRA', 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0)");
});
after(async () => {
  if (navegador) await navegador.cierra();
  if (hijo && hijo.exitCode === null && hijo.signalCode === null) hijo.kill('SIGKILL');
  if (carpeta) fs.rmSync(carpeta, {recursive: true, force: true});
});

test('the weight label starts the scale and shows its weight, and an article without price asks for it on the keypad', async () => {
  hijo = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0', '--principal'],
               {stdio: ['ignore', 'pipe', 'pipe']});
  const visto = {salida: ''};
  hijo.stdout.setEncoding('utf8').on('data', (t) => { visto.salida += t; });
  hijo.stderr.setEncoding('utf8').on('data', (t) => { visto.salida += t; });
  const pagina = await navegador.contexto.newPage();
  pagina.on('pageerror', (e) => console.log('page error:', e.message));
  try {
    const [, direccion] = await espera(hijo, visto, /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m);
    await espera(hijo, visto, /^Ventana FrmVentasTactilSuper$/m);
    await pagina.goto(direccion);
    const rejilla = control(pagina, VENTANA, 'Prueba');
    await rejilla.locator('td', {hasText: 'Agua'}).waitFor({state: 'visible', timeout: PLAZO});

    // The label waits with no weight, where a finger reaches it.
    const etiqueta = control(pagina, VENTANA, 'Label7');
    await etiqueta.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal((await etiqueta.innerText()).trim(), '0,000');
    const caja = await etiqueta.boundingBox();
    assert.ok(caja && caja.width >= 40 && caja.height >= 20, JSON.stringify(caja));
    await pagina.screenshot({path: path.join(capturas, 'balanza-etiqueta.png')});

    // Its touch asks; yes starts the scale.
    await etiqueta.click();
    const mensaje = control(pagina, 'FrmMensaje', 'LblMensaje');
    await mensaje.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal((await mensaje.innerText()).trim(), '¿Desea reconectar la balanza?');
    await pagina.screenshot({path: path.join(capturas, 'balanza-pregunta.png')});
    await control(pagina, 'FrmMensaje', 'Command1').click();
    await mensaje.waitFor({state: 'detached', timeout: PLAZO});
    execFileSync(path.join(carpetaBuild, 'zovbalanza'),
                 [path.join(carpeta, 'ZupRestaurantes.ini'), '1,250'], {stdio: 'pipe'});
    await etiqueta.filter({hasText: /^\s*1,250\s*$/}).waitFor({state: 'visible', timeout: PLAZO});
    await pagina.screenshot({path: path.join(capturas, 'balanza-peso.png')});

    // The tapa of the day asks for its price.
    await control(pagina, VENTANA, 'TxtCodigo').click();
    await pagina.keyboard.type('405', {delay: 20});
    await pagina.keyboard.press('Enter');
    const titulo = control(pagina, 'FrmTecladoNumerico', 'LblTitulo');
    await titulo.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal((await titulo.innerText()).trim(), 'Introduzca el Precio');
    assert.equal(await control(pagina, 'FrmTecladoNumerico', 'txtNumero').inputValue(), '0');
    await pagina.screenshot({path: path.join(capturas, 'precio.png')});
    for (const [tecla, indice] of [['Numeros', 3], ['CmdComa'], ['Numeros', 5]]) {
      await control(pagina, 'FrmTecladoNumerico', tecla, indice).click();
    }
    // Each key's answer reaches the page on its own: the box once it reads 3,5.
    await pagina.waitForFunction(
      () => document.querySelector(
        '[data-forma="FrmTecladoNumerico"][data-control="txtNumero"]')?.value === '3,5',
      null, {timeout: PLAZO});
    await control(pagina, 'FrmTecladoNumerico', 'Aceptarr', 0).click();
    await titulo.waitFor({state: 'detached', timeout: PLAZO});
    await rejilla.locator('td', {hasText: 'Tapa del dia'}).waitFor({state: 'visible', timeout: PLAZO});
    const fila = await rejilla.locator('tr', {hasText: 'Tapa del dia'}).locator('td').allInnerTexts();
    assert.deepEqual(fila.slice(1), ['Tapa del dia', '1,00', '3,50', '3,50']);
    await pagina.screenshot({path: path.join(capturas, 'precio-linea.png')});
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${visto.salida}`;
    throw error;
  } finally {
    await pagina.close();
  }
});
