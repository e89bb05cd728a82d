// The bar's round in a real browser, at 1280x1024 and at 1024x768: a gin
// and tonic chosen on the combination dialog, sent to the bar; the bill
// printed and the table moved to the dining room, which asks whether the
// prices change and moves the lines at the dining room's tariff; the plan
// back to the bar's default table; and the shutdown with its backup.
// The installation's bar sells at tariff 2 of its timetable, the dining
// room at tariff 1.
//   node tests/navegador/barra.mjs <build folder> <path of zovedadoz>
// Screenshots go to <build folder>/capturas/barra-<width>-*.png.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {abreNavegador, antesDe} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const [carpetaBuild, binario] = process.argv.slice(2).map((a) => path.resolve(a));
if (!carpetaBuild || !binario) {
  console.error('usage: node barra.mjs <build folder> <path of zovedadoz>');
  process.exit(2);
}
const carpetaDb = path.join(aqui, '..', '..', 'db');
const capturas = path.join(carpetaBuild, 'capturas');
fs.mkdirSync(capturas, {recursive: true});
const PLAZO = 30000;
const PRINCIPAL = 'FrmVentasTactilSuper';
const LISTA = 'FrmPlaningLista';

// SQL on the installation's main catalog, or on the catalog file given.
function sql(carpeta, orden, fichero = path.join(carpeta, 'servidor', 'ZUPBASE.sqlite')) {
  return execFileSync('sqlite3', ['-cmd', '.timeout 5000', '-cmd',
                                  `.load ${path.join(carpetaBuild, 'zovcolacion')}`, fichero, orden],
                      {encoding: 'utf8', timeout: 30000}).trim();
}

// Starts the program on a free port; its address once printed, and a
// promise of its exit code.
function arranca(carpeta) {
  const hijo = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0'],
                     {stdio: ['ignore', 'pipe', 'pipe']});
  const programa = {hijo, salida: ''};
  programa.fin = new Promise((resolver) => hijo.on('exit', (codigo) => resolver(codigo)));
  programa.direccion = new Promise((resolver, rechazar) => {
    const plazo = setTimeout(() => rechazar(new Error('no address printed:\n' + programa.salida)),
                             PLAZO);
    hijo.stdout.setEncoding('utf8').on('data', (t) => {
      programa.salida += t;
      const m = /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(programa.salida);
      if (m) {
        clearTimeout(plazo);
        resolver(m[1]);
      }
    });
    hijo.stderr.setEncoding('utf8').on('data', (t) => { programa.salida += t; });
  });
  return programa;
}

// Whether the condition (its value, or what it promises) held within the
// time given.
async function espera(condicion, plazo = PLAZO) {
  const hasta = Date.now() + plazo;
  while (Date.now() < hasta) {
    if (await condicion()) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return Boolean(await condicion());
}

for (const [ancho, alto] of [[1280, 1024], [1024, 768]]) {
  test(`the bar's round at ${ancho}x${alto}`, async () => {
    const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_barra_inst_'));
    execFileSync(path.join(carpetaBuild, 'zovprepara'), ['--db', carpetaDb, '--carpeta', carpeta],
                 {stdio: 'pipe', timeout: 60000});
    sql(carpeta, "UPDATE LugaresServicios SET Tarifa = '6', TarifaFestivo = '6', " +
                 "TarifaNocturna = '6', TarifaFinSemana = '6' WHERE Codigo = '003'; " +
                 'UPDATE TablaHorarios SET Tarifa = 2 WHERE Codigo = 6');
    const navegador = await abreNavegador({width: ancho, height: alto});
    const programa = arranca(carpeta);
    try {
      const pagina = await navegador.contexto.newPage();
      pagina.on('pageerror', (e) => console.log('page error:', e.message));
      await pagina.goto(await programa.direccion);
      const control = (forma, nombre) =>
        pagina.locator(`[data-forma="${forma}"][data-control="${nombre}"]`);
      const tecla = (forma, nombre, texto) => pagina.locator(
        `[data-forma="${forma}"][data-control="${nombre}"]:not(.oculto)`,
        {hasText: new RegExp(`^\\s*${texto}\\s*$`)});
      const modal = (nombre) => pagina.locator(`.forma.modal[data-forma="${nombre}"]:not([hidden])`);
      const aparece = (localizador) => localizador.waitFor({state: 'visible', timeout: PLAZO});
      const captura = (nombre) =>
        pagina.screenshot({path: path.join(capturas, `barra-${ancho}-${nombre}.png`)});
      const rejilla = control(PRINCIPAL, 'Prueba');
      const celda = (texto) => rejilla.locator('td', {hasText: new RegExp(`^${texto}$`)}).first();
      const lineas = () => sql(carpeta, "SELECT NMESA || ' ' || CODIGO || ' ' || Punitario FROM " +
                                        "mesas WHERE NMESA IN ('5', '16') ORDER BY NMESA, Nlinea");

      // 1. The gin and tonic at the bar: the gin itself among the mixers.
      await tecla(PRINCIPAL, 'BtFamilia', 'Copas').click();
      await tecla(PRINCIPAL, 'BtArticulo', 'Ginebra').click();
      await aparece(modal('FrmCombinacion'));
      await aparece(tecla('FrmCombinacion', 'BtArticulo', 'Tónica'));
      assert.match(await control('FrmCombinacion', 'LblTitulo').innerText(),
                   /Ginebra \(1 copa: licor y refresco\)/);
      await captura('combinacion');
      await tecla('FrmCombinacion', 'BtArticulo', 'Ginebra').click();
      await tecla('FrmCombinacion', 'BtArticulo', 'Tónica').click();
      await modal('FrmCombinacion').waitFor({state: 'detached', timeout: PLAZO});
      await aparece(celda('Tónica'));
      assert.equal(lineas(), '16 801 7.5\n16 811 0.0');
      assert.match(await control(PRINCIPAL, 'LblTotal').innerText(), /7,50/);
      await captura('gintonic');

      // 2. Sent to the bar: not to take away.
      await control(PRINCIPAL, 'CmdCocina').click();
      const barra = path.join(carpeta, 'impresoras', 'BARRA');
      const llevar = modal('FrmMensaje');
      // The slip, or first the question whether it is to take away.
      await espera(async () => fs.readdirSync(barra).length > 0 || await llevar.isVisible());
      if (await llevar.isVisible()) await control('FrmMensaje', 'Command2').click();
      assert.ok(await espera(() => fs.readdirSync(barra).length === 1), 'the bar\'s slip');

      // 3. The bill printed, and the table moved to Mesa 5 of the dining
      // room: the question, yes, the gin at the dining room's price.
      await control(PRINCIPAL, 'CmdF1').click();
      assert.ok(await espera(() => sql(carpeta, 'SELECT Impreso FROM DefMesas WHERE nMesa = 16') ===
                                   '1'), 'the bill printed');
      await control(PRINCIPAL, 'Command2').click();
      await aparece(modal(LISTA));
      await tecla(LISTA, 'BtZona', 'SALON').click();
      await tecla(LISTA, 'BtMesa', 'Mesa 5\\s*Libre').click();
      await aparece(modal('FrmMensaje'));
      assert.match(await control('FrmMensaje', 'LblMensaje').innerText(),
                   /Mesa con diferente Tarifa\s*¿Desea cambiar PVP\?/);
      await captura('pregunta');
      await control('FrmMensaje', 'Command1').click();
      await modal('FrmMensaje').waitFor({state: 'detached', timeout: PLAZO});
      await aparece(celda('7,00'));
      assert.equal(lineas(), '5 801 7.0\n5 811 0.0');
      assert.match(await control(PRINCIPAL, 'lblMesaActual').innerText(), /MESA 5/);
      // The message list says what happened and nothing went wrong.
      const lista = await control(PRINCIPAL, 'List1').innerText();
      assert.doesNotMatch(lista, /Error/, lista);
      await captura('traspaso');

      // 4. Back to the bar's table on the plan: its zone is offered.
      await control(PRINCIPAL, 'CmdPlaning').click();
      await aparece(modal(LISTA));
      await tecla(LISTA, 'BtZona', 'BARRA').click();
      await aparece(tecla(LISTA, 'BtMesa', 'Barra 1\\s*Libre'));
      await captura('plano');
      await tecla(LISTA, 'BtMesa', 'Barra 1\\s*Libre').click();
      await modal(LISTA).waitFor({state: 'detached', timeout: PLAZO});
      await pagina.waitForFunction(
        () => /16/.test(document.querySelector(
          '[data-forma="FrmVentasTactilSuper"][data-control="lblMesaActual"]')?.innerText ?? ''),
        null, {timeout: PLAZO});
      await captura('mesa-defecto');

      // 5. The shutdown: the exit dialog, yes, and the backup made.
      await control(PRINCIPAL, 'Command1').click();
      await aparece(modal('FrmSalir'));
      await captura('salir');
      await control('FrmSalir', 'Command1').click();
      await aparece(modal('FrmMensaje'));
      assert.match(await control('FrmMensaje', 'LblMensaje').innerText(), /Desea Apagar el equipo/);
      await captura('apagar');
      await control('FrmMensaje', 'Command1').click();
      // The shutdown form while it works, when the page still gets to draw it.
      await modal('FrmApagar').waitFor({state: 'visible', timeout: 5000})
        .then(() => captura('apagando')).catch(() => {});
      const codigo = await antesDe(programa.fin, 60000, 'alive');
      assert.equal(codigo, 0, programa.salida);
      // The page as the program left it.
      await captura('apagado');
      const copias = fs.readdirSync(path.join(carpeta, 'backup'));
      assert.equal(copias.length, 1);
      assert.match(copias[0], /^.{4}_ZUPBASE\.Bak$/u);
      const copia = path.join(carpeta, 'backup', copias[0]);
      assert.equal(sql(carpeta, 'PRAGMA integrity_check', copia), 'ok');
      assert.equal(sql(carpeta, "SELECT count(*) FROM mesas WHERE NMESA = '5'", copia), '2');
      await pagina.close();
    } catch (error) {
      if (error instanceof Error) error.message += `\n--- the program's output ---\n${programa.salida}`;
      throw error;
    } finally {
      if (programa.hijo.exitCode === null) programa.hijo.kill('SIGKILL');
      await navegador.cierra();
      fs.rmSync(carpeta, {recursive: true, force: true});
    }
  });
}
