// The collection of a table in a real browser: on the main window of a demo
// installation a waiter presses the partial-collection key, keeps every
// line on the line choice, hands 100 in cash on the payment form and
// collects; each form's picture is saved on the way. Then, on fresh
// installations, the same table invoiced to the customer chosen on the
// customer choice "Factura" opens, and charged to room 101 of the demo's
// hotel file.
//   node tests/navegador/cobro.mjs <build folder> <path of zovmuestra>
// Screenshots go to <build folder>/capturas/cobro-*.png.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test, {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {abreNavegador, control} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const [carpetaBuild, binario] = process.argv.slice(2).map((a) => path.resolve(a));
if (!carpetaBuild || !binario) {
  console.error('usage: node cobro.mjs <build folder> <path of zovmuestra>');
  process.exit(2);
}
const capturas = path.join(carpetaBuild, 'capturas');
fs.mkdirSync(capturas, {recursive: true});
const PLAZO = 30000;

let navegador;
let carpeta;
let principal;
before(async () => {
  navegador = await abreNavegador();
  carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_cobro_inst_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
});
after(async () => {
  if (navegador) await navegador.cierra();
  if (principal && principal.exitCode === null && principal.signalCode === null) {
    principal.kill('SIGKILL');
  }
  if (carpeta) fs.rmSync(carpeta, {recursive: true, force: true});
});

// The demo installation in `inst` on its main window in a page, the
// partial-collection key pressed and the line choice shown, for the length
// of `prueba(pagina, inicio)`; the program's output is added to a failure.
async function conCobroParcial(inst, prueba) {
  principal = spawn(binario, ['--carpeta', inst, '--puerto-web', '0', '--principal'],
                    {stdio: ['ignore', 'pipe', 'pipe']});
  let salida = '';
  principal.stdout.setEncoding('utf8').on('data', (t) => { salida += t; });
  principal.stderr.setEncoding('utf8').on('data', (t) => { salida += t; });
  const pagina = await navegador.contexto.newPage();
  try {
    const inicio = Date.now();
    let m;
    while (!(m = /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(salida))) {
      assert.ok(Date.now() - inicio < PLAZO, `no door in:\n${salida}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    await pagina.goto(m[1]);
    const rejilla = control(pagina, 'FrmVentasTactilSuper', 'Prueba');
    await rejilla.locator('td', {hasText: 'Agua'}).waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, 'FrmVentasTactilSuper', 'CmdParcial').click();
    const lineas = pagina.locator('.forma.modal[data-forma="FrmSeleccionLineasCobro"]:not([hidden])');
    await lineas.waitFor({state: 'visible', timeout: PLAZO});
    await prueba(pagina, inicio);
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${salida}`;
    throw error;
  } finally {
    await pagina.close();
    principal.kill('SIGKILL');
  }
}

test('a waiter collects the demo table through both forms and sees the change', async () => {
  await conCobroParcial(carpeta, async (pagina) => {
    assert.equal(await control(pagina, 'FrmSeleccionLineasCobro', 'LblTotal').innerText(),
                 'A cobrar 67,60');
    const teclas = await pagina.locator(
      '[data-forma="FrmSeleccionLineasCobro"][data-control="BtLinea"]:not(.oculto)')
      .evaluateAll((els) => els.filter((el) => !el.hidden && getComputedStyle(el).display !== 'none')
        .map((el) => el.innerText.replace(/\s+/g, ' ').trim()));
    assert.deepEqual(teclas, ['2 Ensalada 17,00', '1 Croquetas 7,00', '1 Entrecot 19,50',
                              '1 Merluza a la plancha 16,00', '1,5 Vino tinto 4,50',
                              '2 Agua 3,60']);
    await pagina.screenshot({path: path.join(capturas, 'cobro-lineas.png')});
    await control(pagina, 'FrmSeleccionLineasCobro', 'CmdAceptar').click();

    const cobro = pagina.locator('.forma.modal[data-forma="FrmCobro"]:not([hidden])');
    await cobro.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await control(pagina, 'FrmCobro', 'LblTotal').innerText(), 'Total 67,60 €');
    for (const digito of ['1', '0', '0']) {
      await pagina.locator('[data-forma="FrmCobro"][data-control="CmdTecla"]',
                           {hasText: new RegExp(`^${digito}$`)}).click();
    }
    await control(pagina, 'FrmCobro', 'LblCambio').filter({hasText: 'Cambio 32,40 €'})
      .waitFor({state: 'visible', timeout: PLAZO});
    await pagina.screenshot({path: path.join(capturas, 'cobro-pago.png')});
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    await cobro.waitFor({state: 'detached', timeout: PLAZO});
    await control(pagina, 'FrmVentasTactilSuper', 'LblUltimaVenta')
      .filter({hasText: /devol\. 32,40/}).waitFor({state: 'visible', timeout: PLAZO});
    await pagina.screenshot({path: path.join(capturas, 'cobro-hecho.png')});
  });
});

test('a waiter invoices the demo table to the customer chosen for it', async () => {
  const otra = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_cobro_factura_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', otra],
               {stdio: 'pipe', timeout: 60000});
  try {
    await conCobroParcial(otra, async (pagina, inicio) => {
      await control(pagina, 'FrmSeleccionLineasCobro', 'CmdAceptar').click();
      const cobro = pagina.locator('.forma.modal[data-forma="FrmCobro"]:not([hidden])');
      await cobro.waitFor({state: 'visible', timeout: PLAZO});
      await control(pagina, 'FrmCobro', 'CmdFactura').click();
      const clientes = pagina.locator('.forma.modal[data-forma="FrmClienteFactura"]:not([hidden])');
      await clientes.waitFor({state: 'visible', timeout: PLAZO});
      const habitual = pagina.locator('[data-forma="FrmClienteFactura"][data-control="BtCliente"]',
                                      {hasText: 'Cliente habitual'});
      await habitual.click();
      await pagina.screenshot({path: path.join(capturas, 'cobro-cliente-factura.png')});
      await control(pagina, 'FrmClienteFactura', 'CmdAceptar').click();
      await clientes.waitFor({state: 'detached', timeout: PLAZO});
      await control(pagina, 'FrmCobro', 'LblPago')
        .filter({hasText: 'Factura · 1 parte · Cliente habitual'})
        .waitFor({state: 'visible', timeout: PLAZO});
      await pagina.screenshot({path: path.join(capturas, 'cobro-factura.png')});
      await control(pagina, 'FrmCobro', 'CmdAceptar').click();
      await cobro.waitFor({state: 'detached', timeout: PLAZO});
      // The form goes before the sale is recorded: the program is ended
      // only once the sale is there.
      const leeVenta = () => execFileSync('sqlite3', ['-cmd', '.timeout 5000', '-cmd',
                                                      `.load ${path.join(carpetaBuild, 'zovcolacion')}`,
                                                      path.join(otra, 'servidor', 'ZUPBASE.sqlite'),
                                                      'SELECT Tipo, Cliente FROM VentasSinZeta'],
                                          {encoding: 'utf8'});
      let venta = '';
      while (!(venta = leeVenta())) {
        assert.ok(Date.now() - inicio < 2 * PLAZO, 'no sale recorded');
        await new Promise((r) => setTimeout(r, 200));
      }
      assert.equal(venta, 'F|0001\n');
    });
  } finally {
    fs.rmSync(otra, {recursive: true, force: true});
  }
});

test('a waiter charges the demo table to a guest of the hotel file', async () => {
  const otra = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_cobro_hotel_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', otra],
               {stdio: 'pipe', timeout: 60000});
  try {
    await conCobroParcial(otra, async (pagina, inicio) => {
      await control(pagina, 'FrmSeleccionLineasCobro', 'CmdAceptar').click();
      const cobro = pagina.locator('.forma.modal[data-forma="FrmCobro"]:not([hidden])');
      await cobro.waitFor({state: 'visible', timeout: PLAZO});
      await control(pagina, 'FrmCobro', 'CmdHabitacion').click();
      for (const digito of ['1', '0', '1']) {
        await pagina.locator('[data-forma="FrmCobro"][data-control="CmdTecla"]',
                             {hasText: new RegExp(`^${digito}$`)}).click();
      }
      await control(pagina, 'FrmCobro', 'LblPago').filter({hasText: 'Hab. 101'})
        .waitFor({state: 'visible', timeout: PLAZO});
      await pagina.screenshot({path: path.join(capturas, 'cobro-habitacion.png')});
      await control(pagina, 'FrmCobro', 'CmdAceptar').click();
      await cobro.waitFor({state: 'detached', timeout: PLAZO});
      const datos = path.join(otra, 'unidades', 'c', 'tz4600', 'DATOS.MDB');
      let cargos = '';
      while (!(cargos = execFileSync('sqlite3', ['-cmd', '.timeout 5000', datos, 'SELECT DOCUMENTO, NUMHAB, POSICION FROM CARGOS'],
                                     {encoding: 'utf8'}))) {
        assert.ok(Date.now() - inicio < 2 * PLAZO, 'no charge in the hotel file');
        await new Promise((r) => setTimeout(r, 200));
      }
      // A delivery note of the till's series (the demo sets none) for room 101, first guest.
      assert.match(cargos, /^A[A-Z]?\d{13}\|101\|0\n$/);
    });
  } finally {
    fs.rmSync(otra, {recursive: true, force: true});
  }
});
