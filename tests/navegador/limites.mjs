// Quantities and weights no till holds, in a real browser on the sales
// screen of a till whose scale program reads the scale: 99999999999 and
// 1e20 typed in the quantity box before a beer's code are refused on the
// message list with nothing written, and so is a ham weighed at 1e20,
// whose weight label says so; 999 and 99 beers and 0,750 kg of ham are
// taken.
//   node tests/navegador/limites.mjs <build folder> <path of zovedadoz>
// Screenshots go to <build folder>/capturas/limites-*.png.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {control, pruebaNavegador} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const banco = pruebaNavegador('limites.mjs');
const {carpetaBuild, capturas, carpetas} = banco;
const PLAZO = 30000;
const PRINCIPAL = 'FrmVentasTactilSuper';

function instalacion() {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_limites_'));
  carpetas.push(carpeta);
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
  const locales = path.join(carpeta, 'ParametrosLocales.mdb');
  banco.sql(locales, "UPDATE ParametrosLocales SET Valor = '6' WHERE Codigo = 'BALANZA_TIPO'");
  banco.sql(locales, "UPDATE ParametrosLocales SET Valor = '14' WHERE Codigo = 'MESA_DEFECTO'");
  const base = path.join(carpeta, 'servidor', 'ZUPBASE.sqlite');
  // The ham sold by weight, on the terrace's table 14 emptied.
  banco.sql(base, "UPDATE MaestroArticulos SET StockMax = 1 WHERE Codigo = '103'");
  banco.sql(base, "DELETE FROM mesas WHERE NMESA = '14'");
  pesa(carpeta, '0');
  return carpeta;
}

// The scale program's stand-in writes the weight where that program does.
function pesa(carpeta, peso) {
  execFileSync(path.join(carpetaBuild, 'zovbalanza'),
               [path.join(carpeta, 'ZupRestaurantes.ini'), peso], {stdio: 'pipe'});
}

const mensaje = (pagina, texto) =>
  control(pagina, PRINCIPAL, 'List1').locator('.elemento-lista', {hasText: texto});

// A code typed on the code box and Enter.
async function codigo(pagina, texto) {
  await control(pagina, PRINCIPAL, 'TxtCodigo').click();
  await pagina.keyboard.type(texto, {delay: 20});
  await pagina.keyboard.press('Enter');
}

// A quantity typed over the quantity box's text, then the code.
async function cantidadYCodigo(pagina, cantidad, texto) {
  await control(pagina, PRINCIPAL, 'txtCantidad').click();
  await pagina.keyboard.type(cantidad, {delay: 20});
  await codigo(pagina, texto);
}

test('quantities and a weight no till holds are refused on the screen, and those a till holds are taken', async () => {
  const carpeta = instalacion();
  await banco.conPrograma(carpeta, async (pagina) => {
    const rejilla = control(pagina, PRINCIPAL, 'Prueba');
    await cantidadYCodigo(pagina, '99999999999', '401');
    await mensaje(pagina, 'No se graba Caña: Cantidad fuera de limites (1e+11)')
      .waitFor({state: 'visible', timeout: PLAZO});
    await cantidadYCodigo(pagina, '1e20', '401');
    await mensaje(pagina, 'No se graba Caña: Cantidad fuera de limites (1e+20)')
      .waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await rejilla.locator('td', {hasText: 'Caña'}).count(), 0, 'no line is written');
    await pagina.screenshot({path: path.join(capturas, 'limites-cantidades.png')});

    await cantidadYCodigo(pagina, '999', '401');
    await rejilla.locator('td', {hasText: 'Caña'}).first().waitFor({state: 'visible', timeout: PLAZO});
    await cantidadYCodigo(pagina, '99', '401');
    await pagina.waitForFunction(
      () => [...document.querySelectorAll(
        '[data-forma="FrmVentasTactilSuper"][data-control="Prueba"] td')]
        .filter((td) => td.textContent.trim() === 'Caña').length === 2,
      null, {timeout: PLAZO});

    // The scale started from its label; a weight of 1e20 is refused there
    // and again when the ham is entered.
    const etiqueta = control(pagina, PRINCIPAL, 'Label7');
    await etiqueta.click();
    await control(pagina, 'FrmMensaje', 'Command1').click();
    pesa(carpeta, '1e20');
    await etiqueta.filter({hasText: 'Peso erróneo'}).waitFor({state: 'visible', timeout: PLAZO});
    await codigo(pagina, '103');
    await mensaje(pagina, 'No se graba Jamón ibérico: Cantidad fuera de limites (1e+20)')
      .waitFor({state: 'visible', timeout: PLAZO});
    await pagina.screenshot({path: path.join(capturas, 'limites-peso.png')});
    pesa(carpeta, '0,750');
    await etiqueta.filter({hasText: /^\s*0,750\s*$/}).waitFor({state: 'visible', timeout: PLAZO});
    await codigo(pagina, '103');
    await rejilla.locator('td', {hasText: 'Jamón ibérico'}).waitFor({state: 'visible', timeout: PLAZO});
    // The grid's rows under its heading: description and quantity.
    const cantidades = [];
    for (const fila of (await rejilla.locator('tr').all()).slice(1)) {
      const celdas = await fila.locator('td').allInnerTexts();
      if (celdas.length > 2 && celdas[1].trim()) cantidades.push(`${celdas[1].trim()} ${celdas[2].trim()}`);
    }
    assert.deepEqual(cantidades, ['Caña 999,00', 'Caña 99,00', 'Jamón ibérico 0,75']);
    await pagina.screenshot({path: path.join(capturas, 'limites-tomadas.png')});
    const lineas = banco.sql(path.join(carpeta, 'servidor', 'ZUPBASE.sqlite'),
                             "SELECT CODIGO, Cantidad FROM mesas WHERE NMESA = '14' ORDER BY Nlinea");
    assert.equal(lineas, '401|999.0\n401|99.0\n103|0.75\n');
  });
});
