// Collections at the till in a real browser, on demo installations whose
// till watches its drawer. First the waiter LUIS is chosen on the operator
// key, a beer typed and collected in cash: the drawer opens (the demo's
// ticket printer is a printer of the installation, not a port), and the
// sale, its line and its ticket carry LUIS. Then, with the card terminal's
// stand-in serving its folders, the demo's table 14 (67,60) is collected in
// three equal parts by card: three documents adding up to the table, the
// terminal asked for each part's amount. Last, the stand-in refusing, the
// same table by card: the waiter is told in a message box, no ticket of a
// paid sale prints and the sale is answered by its cancelling document.
//   node tests/navegador/partes.mjs <build folder> <path of zovmuestra>
// Screenshots go to <build folder>/capturas/partes-*.png.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {control, pruebaNavegador} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const banco = pruebaNavegador('partes.mjs', '<path of zovmuestra>');
const {carpetaBuild, binario, capturas, carpetas, hijos} = banco;
const PLAZO = 30000;
const PRINCIPAL = 'FrmVentasTactilSuper';


// A fresh demo installation, its till in series A on table 14, watching
// its drawer.
function instalacion(nombre) {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), `zov_partes_${nombre}_`));
  carpetas.push(carpeta);
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
  for (const [codigo, valor] of [['SERIE', 'A'], ['MESA_DEFECTO', '14'], ['CAJON_CONTROL', 'S']]) {
    local(carpeta, codigo, valor);
  }
  return carpeta;
}

const sql = banco.sql;
const base = (carpeta) => path.join(carpeta, 'servidor', 'ZUPBASE.sqlite');
function local(carpeta, codigo, valor) {
  const fichero = path.join(carpeta, 'ParametrosLocales.mdb');
  sql(fichero, `DELETE FROM ParametrosLocales WHERE Codigo = '${codigo}'`);
  sql(fichero, `INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('${codigo}', '', '${valor}')`);
}

const modal = (pagina, nombre) =>
  pagina.locator(`.forma.modal[data-forma="${nombre}"]:not([hidden])`);
// The visible key of a control array whose text is exactly `texto`.
const tecla = (pagina, forma, nombre, texto) => pagina.locator(
  `[data-forma="${forma}"][data-control="${nombre}"]:not(.oculto)`,
  {hasText: new RegExp(`^\\s*${texto}\\s*$`)});
const captura = (pagina, nombre) =>
  pagina.screenshot({path: path.join(capturas, `partes-${nombre}.png`)});
async function esperaTexto(localizador, texto) {
  await localizador.filter({hasText: texto}).waitFor({state: 'visible', timeout: PLAZO});
}
async function esperaHasta(condicion, mensaje) {
  const limite = Date.now() + PLAZO;
  let visto;
  while (!(visto = condicion())) {
    assert.ok(Date.now() < limite, mensaje());
    await new Promise((r) => setTimeout(r, 200));
  }
  return visto;
}

// The main window from its start (--principal).
const conPrograma = (carpeta, prueba) =>
  banco.conPrograma(carpeta, prueba, {argumentos: ['--principal'], senal: 'SIGKILL'});

// The card terminal on for the installation, its stand-in answering (with
// `opciones`, e.g. ['--ko'] to refuse) for the rest of the run.
function conPinpad(carpeta, opciones = []) {
  sql(base(carpeta),
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('PAGO_TARJETAS', 'Pago con tarjeta', 'S')");
  local(carpeta, 'TARJETA_RUTA', 'C:\\tarjetas\\envio');
  local(carpeta, 'TARJETA_RUTA_RESULT', 'C:\\tarjetas\\recep');
  const c = path.join(carpeta, 'unidades', 'c');
  for (const f of ['ENVIO', 'RECEP']) fs.mkdirSync(path.join(c, 'TARJETAS', f), {recursive: true});
  hijos.push(spawn(path.join(carpetaBuild, 'zovpinpad'),
                   [path.join(c, 'TARJETAS', 'ENVIO'), path.join(c, 'TARJETAS', 'RECEP'),
                    '--segundos', '120', ...opciones], {stdio: 'ignore'}));
}

// The partial-collection key, every line kept; the payment form shown.
async function alCobro(pagina) {
  await control(pagina, PRINCIPAL, 'CmdParcial').click();
  await modal(pagina, 'FrmSeleccionLineasCobro').waitFor({state: 'visible', timeout: PLAZO});
  await control(pagina, 'FrmSeleccionLineasCobro', 'CmdAceptar').click();
  await modal(pagina, 'FrmCobro').waitFor({state: 'visible', timeout: PLAZO});
}

// The jobs of the demo's ticket printer, oldest first, as text.
function tickets(carpeta) {
  const cola = path.join(carpeta, 'tickets', 'TICKET CAJA');
  if (!fs.existsSync(cola)) return [];
  return fs.readdirSync(cola).sort()
    .map((f) => fs.readFileSync(path.join(cola, f)).toString('latin1'));
}

test('LUIS chosen on the operator key collects a beer in cash: the drawer opens and he is on the sale', async () => {
  const carpeta = instalacion('camarero');
  sql(base(carpeta), "DELETE FROM mesas WHERE NMESA = '14'");
  await conPrograma(carpeta, async (pagina) => {
    // The drawer's watch has looked: nothing opened it.
    await esperaTexto(control(pagina, PRINCIPAL, 'Label9'), '?');
    await control(pagina, PRINCIPAL, 'CmdOperador').click();
    await tecla(pagina, 'FrmCamareroGrafico', 'Nombres', 'LUIS')
      .waitFor({state: 'visible', timeout: PLAZO});
    await captura(pagina, 'camarero');
    await tecla(pagina, 'FrmCamareroGrafico', 'Nombres', 'LUIS').click();
    await modal(pagina, 'FrmCamareroGrafico').waitFor({state: 'detached', timeout: PLAZO});
    await esperaTexto(control(pagina, PRINCIPAL, 'Label2'), 'LUIS');

    await control(pagina, PRINCIPAL, 'TxtCodigo').click();
    await pagina.keyboard.type('401', {delay: 20});
    await pagina.keyboard.press('Enter');
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: /^Caña$/}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await control(pagina, PRINCIPAL, 'Label9').innerText(), '?');
    await captura(pagina, 'cana');
    const antes = tickets(carpeta).length;

    await alCobro(pagina);
    await control(pagina, 'FrmCobro', 'CmdContado').click();
    await captura(pagina, 'contado');
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    await modal(pagina, 'FrmCobro').waitFor({state: 'detached', timeout: PLAZO});
    // The drawer's watch sees it open and offers to close it.
    await esperaTexto(control(pagina, PRINCIPAL, 'Label9'), 'A');
    await control(pagina, PRINCIPAL, 'FpCerrarCajon').waitFor({state: 'visible', timeout: PLAZO});
    await esperaTexto(control(pagina, PRINCIPAL, 'LblUltimaVenta'), 'Ult.2,20');
    await captura(pagina, 'cajon');

    // The sale and its line are LUIS's (waiter 2), and so is its ticket.
    assert.equal(sql(base(carpeta), 'SELECT Documento, FormaPago, Importe, Operador FROM VentasSinZeta'),
                 'TA0000000000001|CON|2.2|2\n');
    assert.equal(sql(base(carpeta), 'SELECT codigoarticulo, Operador FROM LineasVentasSinZeta'),
                 '401|2\n');
    const ticket = await esperaHasta(() => tickets(carpeta)[antes],
                                     () => 'no ticket for the sale');
    assert.match(ticket, /Atendido por LUIS /);
  });
  // Started again, nobody is chosen: the label is blank and a new beer goes
  // under no waiter, not under the last one chosen.
  await conPrograma(carpeta, async (pagina) => {
    await control(pagina, PRINCIPAL, 'TxtCodigo').click();
    await pagina.keyboard.type('401', {delay: 20});
    await pagina.keyboard.press('Enter');
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: /^Caña$/}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    assert.equal((await control(pagina, PRINCIPAL, 'Label2').innerText()).trim(), '');
    await captura(pagina, 'camarero-tras-reinicio');
    assert.equal(sql(base(carpeta), "SELECT quote(Operador) FROM mesas WHERE NMESA = '14'"), "''\n");
  });
});

test('the demo table in three equal parts by card: three documents adding up to it, the terminal asked for each', async () => {
  const carpeta = instalacion('tarjeta');
  conPinpad(carpeta);
  await conPrograma(carpeta, async (pagina) => {
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: /^Agua$/}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    await alCobro(pagina);
    assert.equal(await control(pagina, 'FrmCobro', 'LblTotal').innerText(), 'Total 67,60 €');
    await control(pagina, 'FrmCobro', 'CmdPartes').click();
    await control(pagina, 'FrmCobro', 'CmdPartes').click();
    await control(pagina, 'FrmCobro', 'CmdTarjeta').click();
    await esperaTexto(control(pagina, 'FrmCobro', 'LblPago'), '3 partes');
    // Each part's amount, in cents that add up to the table.
    await esperaTexto(control(pagina, 'FrmCobro', 'LblReparto'),
                      '3 partes: 22,54 € + 22,53 € + 22,53 €');
    await captura(pagina, 'tres-partes');
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    await modal(pagina, 'FrmCobro').waitFor({state: 'detached', timeout: PLAZO});
    await esperaTexto(control(pagina, PRINCIPAL, 'LblUltimaVenta'), 'Ult.');
    await captura(pagina, 'tres-partes-hecho');
    assert.equal(
      sql(base(carpeta),
          'SELECT v.Documento, v.Importe, v.FormaPago, ROUND(SUM(l.Numerico), 2) FROM VentasSinZeta v ' +
          'JOIN LineasVentasSinZeta l ON l.Documento = v.Documento GROUP BY v.Documento ORDER BY v.Documento'),
      'TA0000000000001|22.54|TAR|22.54\nTA0000000000002|22.53|TAR|22.53\n' +
      'TA0000000000003|22.53|TAR|22.53\n');
    // The terminal was asked for each part's amount, in cents.
    const pagos = await esperaHasta(() => {
      const filas = sql(base(carpeta), 'SELECT doc, importe FROM TARJETA_VENTAS ORDER BY doc');
      return filas.split('\n').length > 3 ? filas : '';
    }, () => 'the terminal did not answer three parts');
    assert.equal(pagos, 'TA0000000000001|2254.0\nTA0000000000002|2253.0\nTA0000000000003|2253.0\n');
    // Each part's ticket prints its own total.
    const documentos = await esperaHasta(() => {
      const t = tickets(carpeta).filter((x) => x.includes('Total IVA incluido'));
      return t.length >= 3 ? t : null;
    }, () => 'fewer than three tickets');
    for (const [i, total] of ['22,54', '22,53', '22,53'].entries()) {
      assert.ok(documentos[i].includes(total) && !documentos[i].includes('67,60'), documentos[i]);
    }
    await captura(pagina, 'tres-partes-final');
  });
});

test('a card the terminal refuses is told in a message box and prints only its cancellation', async () => {
  const carpeta = instalacion('rechazada');
  conPinpad(carpeta, ['--ko']);
  await conPrograma(carpeta, async (pagina) => {
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: /^Agua$/}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    const antes = tickets(carpeta).length;
    await alCobro(pagina);
    await control(pagina, 'FrmCobro', 'CmdTarjeta').click();
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    await modal(pagina, 'FrmCobro').waitFor({state: 'detached', timeout: PLAZO});
    await modal(pagina, 'MsgBox').waitFor({state: 'visible', timeout: 2 * PLAZO});
    await esperaTexto(control(pagina, 'MsgBox', 'LblPrompt'),
                      /^Se ha cancelado el pago del Doc TA1\s+Este documento se mueve a /);
    await esperaTexto(control(pagina, PRINCIPAL, 'LblUltimaVenta'), 'Tarjeta rechazada');
    await captura(pagina, 'tarjeta-rechazada');
    await control(pagina, 'MsgBox', 'CmdOK').click();
    await modal(pagina, 'MsgBox').waitFor({state: 'detached', timeout: PLAZO});
    // The lines back on the table on screen are shown there.
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: /^Ensalada$/}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(sql(base(carpeta), 'SELECT Documento, Importe, DocumentoAnula FROM VentasSinZeta ORDER BY Documento'),
                 'TA0000000000001|67.6|0\nTA0000000000002|-67.6|TA0000000000001\n');
    // The cancelling document's ticket prints once; some print station
    // cycles later, still none of the refused sale.
    await esperaHasta(() => tickets(carpeta).length > antes,
                      () => 'no ticket of the cancelling document');
    await new Promise((r) => setTimeout(r, 3000));
    const nuevos = tickets(carpeta).slice(antes);
    assert.equal(nuevos.length, 1);
    assert.match(nuevos[0], /Ticket: A\/2 /);
    await captura(pagina, 'tarjeta-rechazada-despues');
  });
});

test('a card approved after the waiter gave up on it is put to him, and the table\'s card collection asks before that payment pays it', async () => {
  const carpeta = instalacion('tardia');
  // Asked after two seconds without an answer instead of two minutes.
  fs.appendFileSync(path.join(carpeta, 'ZupRestaurantes.ini'),
                    '\n[ZupRestaurantes\\Instalacion]\nBarridoTarjetasMs=1000\n' +
                    'EsperaTerminalTarjetasMs=2000\n');
  // The terminal takes the request at once and approves it eight seconds
  // later, after the waiter has said No to waiting.
  conPinpad(carpeta, ['--tarda', '8', '--una']);
  await conPrograma(carpeta, async (pagina) => {
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: /^Agua$/}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    const mensaje = control(pagina, 'FrmMensaje', 'LblMensaje');
    await alCobro(pagina);
    await control(pagina, 'FrmCobro', 'CmdTarjeta').click();
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    await modal(pagina, 'FrmCobro').waitFor({state: 'detached', timeout: PLAZO});
    await esperaTexto(mensaje, /¿Seguir esperando\?/);
    await control(pagina, 'FrmMensaje', 'Command2').click();
    await modal(pagina, 'MsgBox').waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, 'MsgBox', 'CmdOK').click();
    await esperaTexto(mensaje,
                      'El terminal de tarjetas ha aprobado el cobro anulado del Doc TA1: 67,60 €');
    await esperaTexto(control(pagina, 'FrmMensaje', 'Label2'),
                      'Se cobrará Mesa 14 en TERRAZA con este pago si lo confirma');
    await captura(pagina, 'tarjeta-tardia-aviso');
    await control(pagina, 'FrmMensaje', 'Command1').click();
    await modal(pagina, 'FrmMensaje').waitFor({state: 'detached', timeout: PLAZO});
    // The table's card collection asks; yes pays it by the held approval.
    await alCobro(pagina);
    await control(pagina, 'FrmCobro', 'CmdTarjeta').click();
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    await esperaTexto(mensaje, '¿Cobrar con el pago ya aprobado del Doc TA1 (67,60 €)?');
    await esperaTexto(control(pagina, 'FrmMensaje', 'Label2'), 'No si lo devolvió en el terminal');
    await captura(pagina, 'tarjeta-tardia-pregunta');
    await control(pagina, 'FrmMensaje', 'Command1').click();
    await esperaHasta(() => sql(base(carpeta), 'SELECT doc, MasDatos FROM TARJETA_VENTAS') ===
                            'TA0000000000001|Cobra TA0000000000003\n',
                      () => sql(base(carpeta), 'SELECT doc, MasDatos FROM TARJETA_VENTAS'));
    assert.equal(sql(base(carpeta), 'SELECT Documento, Importe, DocumentoAnula FROM VentasSinZeta ' +
                                    'ORDER BY Documento'),
                 'TA0000000000001|67.6|0\nTA0000000000002|-67.6|TA0000000000001\n' +
                 'TA0000000000003|67.6|0\n');
  });
});
