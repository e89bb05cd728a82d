// Collections that cannot be made, said where the waiter looks, in a real
// browser on the real program: an invoice certified invoicing refuses for
// its customer's data, a table another terminal changed while the payment
// form was up, and a table whose line holds an amount no till takes. Each
// records nothing, and the message dialog says why over the table until the
// waiter accepts it.
//   node tests/navegador/rechazos.mjs <build folder> <path of zovedadoz>
// Screenshots go to <build folder>/capturas/rechazo-*.png.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {control, pruebaNavegador, teclea, visible} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const banco = pruebaNavegador('rechazos.mjs');
const {carpetaBuild, capturas, carpetas} = banco;
const PLAZO = 30000;
const PRINCIPAL = 'FrmVentasTactilSuper';

const sql = (fichero, orden) => banco.sql(fichero, orden).trim();

// A demo installation; certified with the signing and QR stand-ins when
// asked.
function instalacion(certificada) {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_rechazos_'));
  carpetas.push(carpeta);
  const prepara = path.join(carpetaBuild, 'zovprepara');
  execFileSync(prepara, ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
  if (certificada) {
    execFileSync(prepara, ['--carpeta', carpeta, '--certificado'], {stdio: 'pipe', timeout: 60000});
  }
  return carpeta;
}

// A beer rung up on the screen's table, shown on its grid.
async function unaCana(pagina) {
  await teclea(pagina, '401\n');
  await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: 'Caña'}).first()
    .waitFor({state: 'visible', timeout: PLAZO});
}

// The partial-collection key, every line chosen: the payment form open.
async function abreFormaCobro(pagina) {
  await control(pagina, PRINCIPAL, 'CmdParcial').click();
  await control(pagina, 'FrmSeleccionLineasCobro', 'CmdAceptar').click();
  await visible(pagina, 'FrmCobro').waitFor({state: 'visible', timeout: PLAZO});
}

// The message dialog the collection left, its picture saved as
// rechazo-<nombre>.png; its message and second line, and the sales
// screen's grid behind it. Its accept key then closes it.
async function dichoEnPantalla(pagina, nombre) {
  const dialogo = visible(pagina, 'FrmMensaje');
  await dialogo.waitFor({state: 'visible', timeout: PLAZO});
  await pagina.waitForTimeout(300);
  await pagina.screenshot({path: path.join(capturas, `rechazo-${nombre}.png`)});
  const dicho = {
    mensaje: (await control(pagina, 'FrmMensaje', 'LblMensaje').innerText()).trim(),
    segunda: await control(pagina, 'FrmMensaje', 'Label2').isVisible() ?
      (await control(pagina, 'FrmMensaje', 'Label2').innerText()).trim() : '',
    no: await control(pagina, 'FrmMensaje', 'Command2').isVisible(),
    rejilla: await control(pagina, PRINCIPAL, 'Prueba').innerText(),
  };
  await control(pagina, 'FrmMensaje', 'Command1').click();
  await dialogo.waitFor({state: 'hidden', timeout: PLAZO});
  return dicho;
}

test('an invoice refused for its customer\'s data says why on the screen', async () => {
  const carpeta = instalacion(true);
  const base = path.join(carpeta, 'servidor', 'ZUPBASE.sqlite');
  // A customer whose name holds a character the fiscal document refuses.
  sql(base, "DELETE FROM Clientes; INSERT INTO Clientes (CodInterno, Dni, Nombre, Direccion, " +
            "CodigoPostal) VALUES ('9002', '12345678Z', 'Ana' || char(1) || ' Pérez', 'Calle', " +
            "'20001')");
  const ventas = sql(base, 'SELECT count(*) FROM VentasSinZeta');
  await banco.conPrograma(carpeta, async (pagina) => {
    await unaCana(pagina);
    await abreFormaCobro(pagina);
    await control(pagina, 'FrmCobro', 'CmdFactura').click();
    await visible(pagina, 'FrmClienteFactura').waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, 'FrmClienteFactura', 'BtCliente').filter({hasText: '9002'}).click();
    await control(pagina, 'FrmClienteFactura', 'CmdAceptar').click();
    await visible(pagina, 'FrmClienteFactura').waitFor({state: 'hidden', timeout: PLAZO});
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    const dicho = await dichoEnPantalla(pagina, 'factura');
    assert.equal(dicho.mensaje, 'El cliente 9002 tiene en el nombre caracteres que el documento ' +
                                'fiscal no admite: corrija su ficha y cobre de nuevo');
    assert.equal(dicho.segunda, 'Cobro no grabado');
    assert.equal(dicho.no, false, 'a notice has its accept key alone');
    assert.match(dicho.rejilla, /Caña/, 'the table keeps its beer');
    assert.equal(sql(base, 'SELECT count(*) FROM VentasSinZeta'), ventas);
  });
});

test('a table another terminal changed, then one whose amount no till takes, say why on the ' +
     'screen', async () => {
  const carpeta = instalacion(false);
  const base = path.join(carpeta, 'servidor', 'ZUPBASE.sqlite');
  const ventas = sql(base, 'SELECT count(*) FROM VentasSinZeta');
  // The line just rung up, as another terminal rewrites it.
  const otroTerminal = (cambio) =>
    sql(base, `UPDATE mesas SET ${cambio} WHERE rowid = (SELECT max(rowid) FROM mesas)`);
  await banco.conPrograma(carpeta, async (pagina) => {
    await unaCana(pagina);
    // With the payment form up, a hand-held makes it three beers.
    await abreFormaCobro(pagina);
    otroTerminal('Cantidad = 3, Precio = 3 * Punitario');
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    const cambiada = await dichoEnPantalla(pagina, 'mesa');
    assert.match(cambiada.mensaje,
                 /^Mesa \d+ cambiada en otro puesto: cobro no grabado, mesa cargada de nuevo$/);
    assert.match(cambiada.rejilla, /\b3\b/, 'behind it, the table as the store holds it');
    assert.equal(sql(base, 'SELECT count(*) FROM VentasSinZeta'), ventas);

    // A price no till could have written, which the key's load of the
    // table brings to the screen: the collection is refused before any
    // form opens, the dialog naming the line.
    otroTerminal('Punitario = 1e17, Precio = 1e17');
    await control(pagina, PRINCIPAL, 'CmdParcial').click();
    const importe = await dichoEnPantalla(pagina, 'importe');
    assert.match(importe.mensaje,
                 /^No se puede cobrar la mesa \d+: linea \d+: Punitario fuera de limites \(1e\+17\)$/);
    assert.equal(importe.segunda, 'Cobro no grabado');
    assert.equal(importe.no, false, 'a notice has its accept key alone');
    assert.ok(!(await visible(pagina, 'FrmSeleccionLineasCobro').isVisible()), 'no chooser');
    // Listed too, once the dialog is accepted.
    await control(pagina, PRINCIPAL, 'List1')
      .filter({hasText: importe.mensaje})
      .waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(sql(base, 'SELECT count(*) FROM VentasSinZeta'), ventas);
  });
});
