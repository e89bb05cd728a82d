// Draws every loaded form of the program from its state with one renderer
// for all forms, and sends what the person does back as events (POST
// /api/events). The page keeps the program's state as its model: the
// stream (/api/stream) brings it whole first and then only what changed,
// as do the answers to the events, asked with the version the page holds;
// the page applies the changes to the model and redraws only what they
// touched.
//
// Elements are kept from one state to the next, keyed by form and control,
// and only their properties change: a button being pressed, a text box
// being typed in or a list being scrolled is never replaced under the
// person's hand.
'use strict';

(function () {
  const TWIPS_POR_PIXEL = 15;
  const ALTO_TITULO = 22;

  // The system colours (0x80000000 | n), as a default desktop shows them.
  const COLORES_SISTEMA = {
    0: '#c8c8c8',  // scroll bar
    1: '#000000',  // desktop
    2: '#99b4d1',  // active caption
    3: '#bfcddb',  // inactive caption
    4: '#f0f0f0',  // menu
    5: '#ffffff',  // window
    6: '#646464',  // window frame
    7: '#000000',  // menu text
    8: '#000000',  // window text
    9: '#000000',  // caption text
    10: '#b4b4b4', // active border
    11: '#f4f7fc', // inactive border
    12: '#ababab', // application workspace
    13: '#0078d7', // highlight
    14: '#ffffff', // highlight text
    15: '#f0f0f0', // button face
    16: '#a0a0a0', // button shadow
    17: '#6d6d6d', // grey text
    18: '#000000', // button text
    19: '#000000', // inactive caption text
    20: '#ffffff', // button highlight
    21: '#696969', // 3D dark shadow
    22: '#e3e3e3', // 3D light
    23: '#000000', // tooltip text
    24: '#ffffe1', // tooltip back
  };

  const escritorio = document.getElementById('escritorio');
  const avisoConexion = document.getElementById('estado-conexion');

  // The elements drawn, by clave(): {el, tipo, hijos (where children go)}.
  const formas = new Map();
  const controles = new Map();
  let velo = null;
  // The program's state as the page holds it: its forms and its version
  // (-1: none yet, or from a program that ended).
  let modelo = [];
  let versionModelo = -1;
  // What the changes applied since the last drawing touched.
  let sucio = nuevoSucio();
  const cuenta = {enteros: 0, cambios: 0};
  // The scale the desktop is drawn at and how far right it stands, in the
  // window's pixels (ajustaEscala).
  let escala = 1;
  let margenEscala = 0;

  // ---- Colours and fonts --------------------------------------------------

  function colorCss(valor) {
    if (valor === null || valor === undefined || typeof valor !== 'number') return '';
    const v = valor | 0;
    if ((v & 0x80000000) !== 0) return COLORES_SISTEMA[v & 0xff] || '#f0f0f0';
    const r = v & 255;
    const g = (v >> 8) & 255;
    const b = (v >> 16) & 255;
    return 'rgb(' + r + ', ' + g + ', ' + b + ')';
  }

  function aplicaFuente(el, fuente) {
    if (!fuente) return;
    const familia = fuente.name
      ? '"' + String(fuente.name).replace(/"/g, '') + '", "Liberation Sans", Arial, sans-serif'
      : '';
    poneEstilo(el, 'fontFamily', familia);
    poneEstilo(el, 'fontSize', fuente.size ? fuente.size + 'pt' : '');
    poneEstilo(el, 'fontWeight', fuente.bold ? 'bold' : '');
    poneEstilo(el, 'fontStyle', fuente.italic ? 'italic' : '');
  }

  function poneEstilo(el, propiedad, valor) {
    if (el.style[propiedad] !== valor) el.style[propiedad] = valor;
  }

  function pixeles(twips) {
    return Math.round((Number(twips) || 0) / TWIPS_POR_PIXEL);
  }

  // A caption with its access key: "&Salir" underlines the S; "&&" is "&".
  function poneTitulo(el, titulo) {
    const texto = titulo === null || titulo === undefined ? '' : String(titulo);
    if (el.dataset.titulo === texto) return;
    el.dataset.titulo = texto;
    el.textContent = '';
    let tramo = '';
    for (let i = 0; i < texto.length; ++i) {
      const c = texto[i];
      if (c === '&' && i + 1 < texto.length) {
        if (texto[i + 1] === '&') {
          tramo += '&';
        } else {
          el.appendChild(document.createTextNode(tramo));
          tramo = '';
          const u = document.createElement('u');
          u.textContent = texto[i + 1];
          el.appendChild(u);
        }
        ++i;
      } else {
        tramo += c;
      }
    }
    // The old runtime breaks lines at CR LF; a lone CR is a break too.
    el.appendChild(document.createTextNode(tramo));
    for (const nodo of el.childNodes) {
      if (nodo.nodeType === Node.TEXT_NODE) nodo.textContent = nodo.textContent.replace(/\r\n?/g, '\n');
    }
  }

  // ---- Names --------------------------------------------------------------

  // Names compare without regard to case, as the program does.
  function claveForma(nombre) {
    return String(nombre).toLowerCase();
  }

  function claveControl(forma, nombre, indice) {
    return claveForma(forma) + '/' + String(nombre).toLowerCase() + '/' +
      (indice === null || indice === undefined ? '' : indice);
  }

  function destino(el) {
    const c = el && el.closest ? el.closest('[data-control]') : null;
    if (!c) return null;
    const indice = c.dataset.indice === '' ? null : Number(c.dataset.indice);
    return {form: c.dataset.forma, control: c.dataset.control, index: indice, el: c};
  }

  // ---- Events back to the program -----------------------------------------

  // One request at a time, so that the program gets the events in the order
  // the person made them.
  const cola = [];
  let enviando = false;
  // Boxes not drawn while the person's keys were on their way, with their
  // control's model, drawn once nothing is left to send.
  const retenidos = new Map();

  function encola(evento) {
    cola.push(evento);
    bombea();
  }

  function envia(lote) {
    // The answer brings what changed since the version the page holds.
    const desde = versionModelo >= 0 ? '?desde=' + versionModelo : '';
    return fetch('/api/events' + desde, {
      method: 'POST',
      headers: {'Content-Type': 'application/json'},
      body: JSON.stringify(lote),
    });
  }

  // One list at a time, answered before the next goes: two requests in
  // flight travel on two connections, and a loaded machine can hand the
  // later one to the program first (keys typed before the touch that
  // focused the box). The program answers a list whose handler opened a
  // modal form while that form shows, so its answer is not held behind it.
  async function bombea() {
    if (enviando || cola.length === 0) return;
    enviando = true;
    const lote = cola.splice(0, cola.length);
    await mandaLote(lote);
    enviando = false;
    if (cola.length > 0) {
      bombea();
    } else {
      dibujaCambios();
      // The boxes that kept what the person typed show the program's text.
      for (const [d, c] of retenidos) {
        retenidos.delete(d);
        if (d.el.isConnected) actualizaControl(d, c);
      }
    }
  }

  async function mandaLote(lote) {
    try {
      let respuesta = await envia(lote);
      if (respuesta.status === 400 && lote.length > 1) {
        // The program refuses a whole list for one event a control cannot
        // take; the others still go, one by one.
        for (const evento of lote) {
          respuesta = await envia([evento]);
          if (respuesta.ok) muestra(await respuesta.json());
        }
      } else if (respuesta.ok) {
        muestra(await respuesta.json());
      } else if (respuesta.status === 401) {
        pideClave();
      } else {
        console.warn('events refused', respuesta.status, await respuesta.text());
      }
    } catch (e) {
      console.warn('events not sent', e);
    }
  }

  function evento(d, nombre, extra) {
    const e = {form: d.form, control: d.control, index: d.index, event: nombre};
    return Object.assign(e, extra || {});
  }

  function controlDibujado(d) {
    return d ? controles.get(claveControl(d.form, d.control, d.index)) : null;
  }

  function esCajaTexto(el) {
    return el && (el.tagName === 'INPUT' && el.type === 'text' || el.tagName === 'TEXTAREA') &&
      el.classList.contains('caja-texto');
  }

  // Shift, Ctrl and Alt as the old runtime's Shift argument gives them.
  function mayusculas(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  // The button (1 left, 2 right, 4 middle) and where, in twips from the
  // control's corner.
  function raton(e, d) {
    const caja = d.el.getBoundingClientRect();
    return {
      button: e.button === 2 ? 2 : e.button === 1 ? 4 : 1,
      shift: mayusculas(e),
      x: Math.round((e.clientX - caja.left) / escala * TWIPS_POR_PIXEL),
      y: Math.round((e.clientY - caja.top) / escala * TWIPS_POR_PIXEL),
    };
  }

  for (const nombre of ['mousedown', 'mouseup']) {
    escritorio.addEventListener(nombre, (e) => {
      if (e.button > 2) return;
      const d = destino(e.target);
      if (d && !d.el.matches(':disabled')) encola(evento(d, nombre, raton(e, d)));
    });
  }
  escritorio.addEventListener('click', (e) => {
    const d = destino(e.target);
    if (!d) return;
    const dibujado = controlDibujado(d);
    if (dibujado && dibujado.tipo === 'CheckBox') {
      // The box shows the program's value, which the click changes there.
      e.preventDefault();
    }
    if (e.target.closest('td') && dibujado && dibujado.tipo === 'grid') {
      // The grid's own row and column: hidden and scrolled rows make the
      // table's indexes differ.
      const td = e.target.closest('td');
      encola(evento(d, 'gridclick', {row: Number(td.dataset.fila), col: Number(td.dataset.columna)}));
      return;
    }
    if (dibujado && dibujado.tipo === 'DTPicker') {
      if (!dibujado.entrada.disabled && dibujado.entrada.showPicker) {
        try {
          dibujado.entrada.showPicker();
        } catch (error) {
          // A browser that will not open it leaves the input to the keys.
        }
      }
      return;
    }
    const fila = e.target.closest('.elemento-lista');
    if (fila && dibujado && dibujado.tipo === 'ListBox') {
      // Choosing an entry of a list selects it there.
      encola(evento(d, 'click', {row: Array.prototype.indexOf.call(fila.parentElement.children, fila)}));
      return;
    }
    encola(evento(d, 'click'));
  });
  escritorio.addEventListener('focusin', (e) => {
    const d = destino(e.target);
    if (d) encola(evento(d, 'focus'));
  });
  // A day chosen in a picker goes as its ISO text.
  escritorio.addEventListener('change', (e) => {
    const el = e.target;
    if (!el.classList || !el.classList.contains('entrada-fecha') || !el.value) return;
    const d = destino(el);
    if (d) encola(evento(d, 'keys', {text: el.value}));
  });
  escritorio.addEventListener('input', (e) => {
    const el = e.target;
    if (!esCajaTexto(el)) return;
    const d = destino(el);
    if (!d) return;
    let texto = '';
    if (e.inputType && e.inputType.startsWith('insert')) {
      // Enter goes as its key (keydown), not as a typed line break.
      if (e.inputType !== 'insertLineBreak') {
        texto = e.data !== null && e.data !== undefined ? e.data : insertado(el);
      }
    }
    // Deletions go as their keys (keydown); the text typed goes key by key.
    if (texto) encola(evento(d, 'keys', {text: texto}));
    el.dataset.anterior = el.value;
  });
  document.addEventListener('keydown', (e) => {
    // Shift, Control, Alt, the system keys and Caps Lock alone are no key
    // a form handles.
    if (e.isComposing || [16, 17, 18, 20, 91, 92, 93].includes(e.keyCode)) return;
    const el = document.activeElement;
    const d = destino(el);
    // Characters typed into a text box go as the text they make (input).
    const escribe = esCajaTexto(el) || (el && el.classList && el.classList.contains('entrada-fecha'));
    if (escribe && e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) return;
    if (e.keyCode < 1 || e.keyCode > 255) return;
    const tecla = {keycode: e.keyCode, shift: mayusculas(e)};
    if (d) {
      encola(evento(d, 'key', tecla));
      return;
    }
    // Nothing of the page has the focus: the key goes to the control with
    // the active form's focus.
    const forma = formaActiva();
    if (forma) encola(Object.assign({form: forma, control: null, index: null, event: 'key'}, tecla));
  });

  // What a paste or a dropped text put into the box, from its text before.
  function insertado(el) {
    const antes = el.dataset.anterior || '';
    const ahora = el.value;
    let i = 0;
    while (i < antes.length && i < ahora.length && antes[i] === ahora[i]) ++i;
    let j = 0;
    while (j < antes.length - i && j < ahora.length - i &&
           antes[antes.length - 1 - j] === ahora[ahora.length - 1 - j]) ++j;
    return ahora.slice(i, ahora.length - j);
  }

  let formaActivaNombre = null;
  function formaActiva() {
    return formaActivaNombre;
  }

  // ---- The model ----------------------------------------------------------

  function nuevoSucio() {
    // todo: everything again; formas: the forms' own pass (order, place,
    // modal); estructura: forms (keys) whose controls are laid out again;
    // controles: controls drawn again, by claveControl, with the grid
    // cells that changed.
    return {todo: false, formas: false, estructura: new Set(), controles: new Map()};
  }

  // A model's control by its name and index within its form.
  let indices = new WeakMap();
  function claveModelo(nombre, indice) {
    return nombre + '/' + (indice === null || indice === undefined ? '' : indice);
  }
  function indiceDe(f) {
    let indice = indices.get(f);
    if (!indice) {
      indice = new Map();
      for (const c of f.controls || []) indice.set(claveModelo(c.name, c.index), c);
      indices.set(f, indice);
    }
    return indice;
  }

  function falta(que) {
    throw new Error('the change names ' + que + ', which the page does not hold');
  }

  // One change set (the door's contract, README): forms added, removed or
  // changed, each with its controls added, removed or changed.
  function aplicaPaso(paso) {
    if (Array.isArray(paso.whole)) {
      modelo = paso.whole;
      indices = new WeakMap();
      sucio.todo = true;
      return;
    }
    const porNombre = new Map(modelo.map((f) => [f.name, f]));
    for (const nombre of paso.removed || []) porNombre.delete(nombre);
    for (const f of paso.added || []) {
      porNombre.set(f.name, f);
      sucio.estructura.add(claveForma(f.name));
    }
    for (const cambio of paso.changed || []) {
      const f = porNombre.get(cambio.name);
      if (!f) falta('form ' + cambio.name);
      aplicaForma(f, cambio);
    }
    if (Array.isArray(paso.forms)) {
      modelo = paso.forms.map((nombre) => porNombre.get(nombre) || falta('form ' + nombre));
      sucio.formas = true;
    }
  }

  function aplicaForma(f, cambio) {
    if (cambio.set) {
      Object.assign(f, cambio.set);
      sucio.formas = true;
    }
    const indice = indiceDe(f);
    let estructura = false;
    for (const k of cambio.removed || []) {
      indice.delete(claveModelo(k.name, k.index));
      estructura = true;
    }
    for (const c of cambio.added || []) {
      indice.set(claveModelo(c.name, c.index), c);
      estructura = true;
    }
    for (const cc of cambio.changed || []) {
      const c = indice.get(claveModelo(cc.name, cc.index)) || falta('control ' + cc.name);
      if (aplicaControl(c, cc)) estructura = true;
      const clave = claveControl(f.name, c.name, c.index);
      let anotado = sucio.controles.get(clave);
      if (!anotado) {
        anotado = {f, c, celdas: []};
        sucio.controles.set(clave, anotado);
      }
      if (cc.cells) for (const [fila, columna] of cc.cells.set) anotado.celdas.push([fila, columna]);
    }
    if (Array.isArray(cambio.order)) {
      f.controls = cambio.order.map(([nombre, i]) => indice.get(claveModelo(nombre, i)) ||
                                                    falta('control ' + nombre));
      estructura = true;
    }
    if (estructura) sucio.estructura.add(claveForma(f.name));
  }

  // Whether the control must be made or placed again (another kind or
  // container).
  function aplicaControl(c, cambio) {
    let coloca = false;
    for (const k in cambio.set || {}) {
      c[k] = cambio.set[k];
      if (k === 'kind' || k === 'multiline' || k === 'container' || k === 'containerindex') {
        coloca = true;
      }
    }
    // A list that kept its first items, and those after them.
    for (const k in cambio.tail || {}) {
      const [quedan, siguen] = cambio.tail[k];
      c[k] = (Array.isArray(c[k]) ? c[k].slice(0, quedan) : []).concat(siguen);
    }
    if (cambio.cells) {
      const {rows, cols} = cambio.cells;
      let celdas = Array.isArray(c.cells) ? c.cells : [];
      if (celdas.length > 0 && celdas[0].length !== cols) celdas = [];
      if (celdas.length > rows) celdas.length = rows;
      while (celdas.length < rows) celdas.push(new Array(cols).fill(null));
      for (const [fila, columna, celda] of cambio.cells.set) celdas[fila][columna] = celda;
      c.cells = celdas;
    }
    return coloca;
  }

  // A state or changes from the program: applied to the model, drawn at
  // once unless the person's events are on their way (their answer draws
  // then). Whether it could be applied.
  function aplica(estado) {
    if (!estado) return true;
    if (Array.isArray(estado.forms)) {
      const version = typeof estado.version === 'number' ? estado.version : versionModelo;
      if (version < versionModelo) return true;
      modelo = estado.forms;
      versionModelo = version;
      indices = new WeakMap();
      sucio.todo = true;
      ++cuenta.enteros;
      return true;
    }
    if (!Array.isArray(estado.changes)) return true;
    // Changes from a version the page does not hold cannot be applied.
    if (versionModelo < 0 || estado.since > versionModelo) return false;
    try {
      estado.changes.forEach((paso, i) => {
        const version = estado.since + 1 + i;
        if (version <= versionModelo) return;
        aplicaPaso(paso);
        versionModelo = version;
      });
    } catch (error) {
      console.warn('changes not applied', error);
      versionModelo = -1;
      return false;
    }
    ++cuenta.cambios;
    return true;
  }

  function muestra(estado) {
    if (!aplica(estado)) pideEstado();
    dibujaCambios();
  }

  function recibe(estado) {
    if (!aplica(estado)) pideEstado();
    // The answer to the person's events comes first: a state from before it
    // would undo what they just typed.
    if (!enviando && cola.length === 0) dibujaCambios();
  }

  // The whole state, when changes could not be applied.
  let pidiendo = false;
  async function pideEstado() {
    if (pidiendo) return;
    pidiendo = true;
    try {
      const r = await fetch('/api/forms');
      if (r.ok) recibe(await r.json());
    } catch (error) {
      console.warn('state not read', error);
    } finally {
      pidiendo = false;
    }
  }

  // ---- Drawing ------------------------------------------------------------

  // Draws what the changes applied since the last drawing touched.
  function dibujaCambios() {
    const s = sucio;
    sucio = nuevoSucio();
    if (s.todo) {
      dibuja(modelo, null);
      return;
    }
    if (s.formas || s.estructura.size > 0) dibuja(modelo, s.estructura);
    for (const [clave, {f, c, celdas}] of s.controles) {
      if (s.estructura.has(claveForma(f.name))) continue;
      const dibujado = controles.get(clave);
      if (dibujado) actualizaControl(dibujado, c, celdas);
    }
  }

  // The forms in their order, place and state; the controls of every form
  // (conControles null) or of those whose keys it holds, and of the forms
  // drawn for the first time.
  function dibuja(lista, conControles) {
    const vistas = new Set();
    const vistosControles = new Set();
    const hechas = new Set();
    let zTope = 0;
    let modalTope = null;
    formaActivaNombre = null;

    lista.forEach((f, orden) => {
      const clave = claveForma(f.name);
      vistas.add(clave);
      let forma = formas.get(clave);
      if (!forma) {
        forma = creaForma(f);
        formas.set(clave, forma);
        escritorio.appendChild(forma.el);
        hechas.add(clave);
      }
      actualizaForma(forma, f);
      const visible = f.visible !== false;
      let z = 10 + orden;
      if (f.active && !f.modal) z += 1000;
      if (f.modal) z = 5000 + orden * 2;
      forma.el.style.zIndex = String(z);
      if (visible && f.active) formaActivaNombre = f.name;
      if (visible && f.modal && z > zTope) {
        zTope = z;
        modalTope = forma;
      }
      if (conControles === null || conControles.has(clave)) hechas.add(clave);
      if (hechas.has(clave)) dibujaControles(f, forma, vistosControles);
    });

    for (const [clave, forma] of formas) {
      if (!vistas.has(clave)) {
        forma.el.remove();
        formas.delete(clave);
      }
    }
    // The controls of the forms gone, and those gone from the forms drawn.
    for (const [clave, c] of controles) {
      const deForma = clave.slice(0, clave.indexOf('/'));
      const fuera = !vistas.has(deForma) || hechas.has(deForma) && !vistosControles.has(clave);
      if (fuera) {
        c.el.remove();
        controles.delete(clave);
      }
    }

    // A modal form is above everything and the rest cannot be used.
    for (const forma of formas.values()) {
      const inerte = modalTope !== null && forma !== modalTope || forma.inhabilitada;
      if (forma.el.inert !== inerte) forma.el.inert = inerte;
    }
    if (modalTope) {
      if (!velo) {
        velo = document.createElement('div');
        velo.className = 'velo';
        escritorio.appendChild(velo);
      }
      velo.style.zIndex = String(zTope - 1);
      cubreVentana();
      formaActivaNombre = modalTope.nombre;
    } else if (velo) {
      velo.remove();
      velo = null;
    }
    ajustaEscala();
  }

  // The desktop shrinks, keeping its proportions, until every window fits
  // the browser's window, so a small tablet shows the whole sales screen
  // without scrolling; it is never enlarged.
  function ajustaEscala() {
    let ancho = 0;
    let alto = 0;
    for (const forma of formas.values()) {
      const el = forma.el;
      if (el.hidden || el.classList.contains('sin-medida')) continue;
      ancho = Math.max(ancho, el.offsetLeft + el.offsetWidth);
      alto = Math.max(alto, el.offsetTop + el.offsetHeight);
    }
    let nueva = 1;
    if (ancho > 0 && alto > 0) {
      nueva = Math.min(1, window.innerWidth / ancho, window.innerHeight / alto);
    }
    // Shrunk, it stands in the middle of the window's width, so a dialog in
    // the middle of the screen is in the middle of the window too.
    const margen = nueva < 1 ? Math.max(0, Math.floor((window.innerWidth - ancho * nueva) / 2)) : 0;
    if (nueva !== escala || margen !== margenEscala) {
      escala = nueva;
      margenEscala = margen;
      escritorio.style.transform = escala === 1 ? '' : `translateX(${margen}px) scale(${escala})`;
    }
    cubreVentana();
  }
  window.addEventListener('resize', ajustaEscala);

  // The dimming behind a modal form covers the browser's whole window. The
  // desktop's scale shrinks whatever is inside it, the dimming too, so it
  // is given the window's size in the desktop's own pixels.
  function cubreVentana() {
    if (!velo) return;
    poneEstilo(velo, 'left', -Math.ceil(margenEscala / escala) + 'px');
    poneEstilo(velo, 'width', Math.ceil(window.innerWidth / escala) + 'px');
    poneEstilo(velo, 'height', Math.ceil(window.innerHeight / escala) + 'px');
  }

  function creaForma(f) {
    const el = document.createElement('div');
    el.className = 'forma';
    const titulo = document.createElement('div');
    titulo.className = 'barra-titulo';
    const area = document.createElement('div');
    area.className = 'area-cliente';
    el.appendChild(titulo);
    el.appendChild(area);
    return {el, titulo, area, nombre: f.name, inhabilitada: false};
  }

  function actualizaForma(forma, f) {
    const el = forma.el;
    forma.nombre = f.name;
    el.dataset.forma = f.name;
    el.hidden = f.visible === false;
    el.classList.toggle('activa', !!f.active);
    el.classList.toggle('modal', !!f.modal);
    const ancho = pixeles(f.width);
    const alto = pixeles(f.height);
    const sinMedida = ancho <= 0 || alto <= 0;
    el.classList.toggle('sin-medida', sinMedida);
    // A modal form with no size of its own is a message box: centred, as
    // the old runtime shows one.
    const centrada = sinMedida && !!f.modal;
    el.classList.toggle('centrada', centrada);
    poneEstilo(el, 'left', centrada ? '' : pixeles(f.left) + 'px');
    poneEstilo(el, 'top', centrada ? '' : pixeles(f.top) + 'px');
    poneEstilo(el, 'width', sinMedida ? '' : ancho + 'px');
    poneEstilo(el, 'height', sinMedida ? '' : alto + 'px');
    poneEstilo(el, 'background', colorCss(f.backcolor));
    const titulo = f.caption === null || f.caption === undefined ? '' : String(f.caption);
    if (forma.titulo.textContent !== titulo) forma.titulo.textContent = titulo;
    // A touch dialog has no border and no caption: its whole height is its
    // inside. A form with a caption shows it in a bar at its top.
    forma.titulo.hidden = titulo === '';
    forma.inhabilitada = f.enabled === false;
    if (f.font) aplicaFuente(el, f.font);
  }

  // The kinds the page draws, by the control's class name.
  function tipoDibujo(kind) {
    switch (kind) {
      case 'CommandButton':
      case 'Label':
      case 'TextBox':
      case 'ListBox':
      case 'CheckBox':
      case 'Frame':
      case 'PictureBox':
      case 'Image':
      case 'ProgressBar':
      case 'DTPicker':
        return kind;
      case 'Timer':
      case 'TimerControl':
        return null;
      default:
        return 'otro';
    }
  }

  function esRejilla(c) {
    return Array.isArray(c.cells);
  }

  function dibujaControles(f, forma, vistos) {
    const colocar = [];
    for (const c of f.controls || []) {
      let tipo = tipoDibujo(c.kind);
      if (tipo === null) continue;
      if (esRejilla(c)) tipo = 'grid';
      if (tipo === 'TextBox' && c.multiline) tipo = 'TextBoxMultilinea';
      const clave = claveControl(f.name, c.name, c.index);
      vistos.add(clave);
      let dibujado = controles.get(clave);
      if (!dibujado || dibujado.tipo !== tipo) {
        if (dibujado) dibujado.el.remove();
        dibujado = creaControl(tipo);
        controles.set(clave, dibujado);
      }
      const el = dibujado.el;
      el.dataset.forma = f.name;
      el.dataset.control = c.name;
      el.dataset.indice = c.index === null || c.index === undefined ? '' : String(c.index);
      el.dataset.kind = c.kind;
      actualizaControl(dibujado, c);
      colocar.push({dibujado, c});
    }
    // Placed once all are drawn: a control may come before its container.
    const siguiente = new Map();
    for (const {dibujado, c} of colocar) {
      let padre = forma.area;
      if (c.container !== null && c.container !== undefined) {
        const contenedor = controles.get(claveControl(f.name, c.container, c.containerindex));
        if (contenedor && contenedor.hijos && contenedor !== dibujado) padre = contenedor.hijos;
      }
      // In declaration order, moving an element only when it is out of place
      // (moving a focused element would take its focus away).
      const posicion = siguiente.has(padre) ? siguiente.get(padre) : primerHijoControl(padre);
      if (posicion !== dibujado.el) padre.insertBefore(dibujado.el, posicion);
      siguiente.set(padre, siguienteControl(dibujado.el));
    }
  }

  function primerHijoControl(padre) {
    let n = padre.firstElementChild;
    while (n && !n.dataset.control) n = n.nextElementSibling;
    return n;
  }

  function siguienteControl(el) {
    let n = el.nextElementSibling;
    while (n && !n.dataset.control) n = n.nextElementSibling;
    return n;
  }

  function creaControl(tipo) {
    let el;
    const d = {tipo, el: null, hijos: null};
    switch (tipo) {
      case 'CommandButton':
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'control boton';
        break;
      case 'Label':
        el = document.createElement('div');
        el.className = 'control etiqueta';
        break;
      case 'TextBox':
        el = document.createElement('input');
        el.type = 'text';
        el.className = 'control caja-texto';
        el.autocomplete = 'off';
        el.spellcheck = false;
        break;
      case 'TextBoxMultilinea':
        el = document.createElement('textarea');
        el.className = 'control caja-texto';
        el.spellcheck = false;
        break;
      case 'ListBox':
        el = document.createElement('div');
        el.className = 'control lista';
        el.tabIndex = 0;
        el.setAttribute('role', 'listbox');
        break;
      case 'CheckBox': {
        el = document.createElement('label');
        el.className = 'control casilla';
        d.casilla = document.createElement('input');
        d.casilla.type = 'checkbox';
        d.texto = document.createElement('span');
        el.appendChild(d.casilla);
        el.appendChild(d.texto);
        break;
      }
      case 'Frame': {
        el = document.createElement('div');
        el.className = 'control marco';
        d.leyenda = document.createElement('span');
        d.leyenda.className = 'leyenda';
        el.appendChild(d.leyenda);
        d.hijos = el;
        break;
      }
      case 'PictureBox':
      case 'Image': {
        el = document.createElement('div');
        el.className = 'control imagen' + (tipo === 'PictureBox' ? ' caja-imagen' : '');
        d.img = document.createElement('img');
        d.img.alt = '';
        d.img.hidden = true;
        el.appendChild(d.img);
        if (tipo === 'PictureBox') d.hijos = el;
        break;
      }
      case 'ProgressBar': {
        el = document.createElement('div');
        el.className = 'control barra-progreso';
        el.setAttribute('role', 'progressbar');
        d.relleno = document.createElement('div');
        d.relleno.className = 'relleno';
        el.appendChild(d.relleno);
        break;
      }
      case 'DTPicker': {
        el = document.createElement('div');
        el.className = 'control fecha';
        d.texto = document.createElement('span');
        d.texto.className = 'texto-fecha';
        d.entrada = document.createElement('input');
        d.entrada.type = 'date';
        d.entrada.className = 'entrada-fecha';
        el.appendChild(d.texto);
        el.appendChild(d.entrada);
        break;
      }
      case 'grid': {
        el = document.createElement('div');
        el.className = 'control rejilla';
        d.tabla = document.createElement('table');
        el.appendChild(d.tabla);
        break;
      }
      default:
        el = document.createElement('div');
        el.className = 'control desconocido';
        break;
    }
    d.el = el;
    return d;
  }

  // celdas: the grid cells that changed since it was drawn ([row, col]);
  // none, when the whole state came.
  function actualizaControl(d, c, celdas) {
    const el = d.el;
    const ancho = pixeles(c.width);
    const alto = pixeles(c.height);
    const sinMedida = ancho <= 0 && alto <= 0;
    el.classList.toggle('sin-medida', sinMedida);
    poneEstilo(el, 'left', sinMedida ? '' : pixeles(c.left) + 'px');
    poneEstilo(el, 'top', sinMedida ? '' : pixeles(c.top) + 'px');
    poneEstilo(el, 'width', sinMedida ? '' : ancho + 'px');
    poneEstilo(el, 'height', sinMedida ? '' : alto + 'px');
    el.classList.toggle('oculto', c.visible === false);
    const habilitado = c.enabled !== false;
    el.classList.toggle('inhabilitado', !habilitado);
    poneEstilo(el, 'backgroundColor', colorCss(c.backcolor));
    poneEstilo(el, 'color', colorCss(c.forecolor));
    aplicaFuente(el, c.font);
    if (typeof c.tabindex === 'number' && d.tipo !== 'Label' && d.tipo !== 'Frame' &&
        d.tipo !== 'Image') {
      // The browser's own order follows the page; the program's order is kept
      // for the checkers that read it.
      el.dataset.tabindex = String(c.tabindex);
    }

    switch (d.tipo) {
      case 'CommandButton': {
        poneTitulo(el, c.caption);
        if (el.disabled === habilitado) el.disabled = !habilitado;
        // A touch key's picture fills the key behind its caption.
        const ruta = c.picture || '';
        poneEstilo(el, 'backgroundImage', ruta ? 'url("' + ruta.replace(/["\\]/g, '\\$&') + '")' : '');
        el.classList.toggle('con-imagen', !!ruta);
        break;
      }
      case 'Label':
        poneTitulo(el, c.caption);
        break;
      case 'TextBox':
      case 'TextBoxMultilinea':
        actualizaCajaTexto(d, c, habilitado);
        break;
      case 'ListBox':
        actualizaLista(d, c);
        break;
      case 'CheckBox': {
        poneTitulo(d.texto, c.caption);
        const valor = Number(c.value) || 0;
        d.casilla.checked = valor === 1;
        d.casilla.indeterminate = valor === 2;
        d.casilla.disabled = !habilitado;
        break;
      }
      case 'Frame':
        poneTitulo(d.leyenda, c.caption);
        el.classList.toggle('sin-leyenda', !c.caption);
        break;
      case 'PictureBox':
      case 'Image': {
        const ruta = c.picture || '';
        if (d.img.getAttribute('src') !== ruta) {
          if (ruta) d.img.setAttribute('src', ruta); else d.img.removeAttribute('src');
        }
        d.img.hidden = !ruta;
        el.classList.toggle('sin-imagen', !ruta);
        // An image has no background of its own: what is under it shows.
        if (d.tipo === 'Image') poneEstilo(el, 'backgroundColor', '');
        break;
      }
      case 'ProgressBar': {
        const min = typeof c.min === 'number' ? c.min : 0;
        const max = typeof c.max === 'number' ? c.max : 100;
        const valor = typeof c.value === 'number' ? c.value : 0;
        const parte = max > min ? Math.min(1, Math.max(0, (valor - min) / (max - min))) : 0;
        poneEstilo(d.relleno, 'width', (parte * 100).toFixed(2) + '%');
        el.setAttribute('aria-valuemin', String(min));
        el.setAttribute('aria-valuemax', String(max));
        el.setAttribute('aria-valuenow', String(valor));
        break;
      }
      case 'grid':
        actualizaRejilla(d, c, celdas);
        break;
      case 'DTPicker':
        actualizaFecha(d, c, habilitado);
        break;
      default: {
        const texto = c.caption !== null && c.caption !== undefined ? c.caption : c.text;
        poneTitulo(el, texto);
        break;
      }
    }
  }

  function actualizaCajaTexto(d, c, habilitado) {
    const el = d.el;
    if (el.disabled === habilitado) el.disabled = !habilitado;
    const limite = typeof c.maxlength === 'number' && c.maxlength > 0 ? c.maxlength : -1;
    if (el.maxLength !== limite) {
      if (limite > 0) el.maxLength = limite; else el.removeAttribute('maxlength');
    }
    const texto = c.text === null || c.text === undefined ? '' : String(c.text);
    const escribiendo = document.activeElement === el && (enviando || cola.length > 0);
    // While the person's keys are on their way the box keeps what they typed;
    // a text the program changed brings its caret along, otherwise the
    // person's caret stays where it is.
    if (escribiendo && el.value !== texto) retenidos.set(d, c);
    if (!escribiendo && el.value !== texto) {
      el.value = texto;
      if (document.activeElement === el) {
        const inicio = typeof c.selstart === 'number' ? Math.min(c.selstart, texto.length)
                                                      : texto.length;
        const largo = typeof c.sellength === 'number' ? c.sellength : 0;
        el.setSelectionRange(inicio, Math.min(texto.length, inicio + largo));
      }
    }
    el.dataset.anterior = el.value;
  }

  function actualizaLista(d, c) {
    const el = d.el;
    const items = Array.isArray(c.items) ? c.items.map((x) => String(x)) : [];
    const seleccionado = typeof c.listindex === 'number' ? c.listindex : -1;
    const firma = JSON.stringify(items);
    if (d.firma !== firma) {
      // A list scrolled to its end stays at its end as entries arrive.
      const alFinal = el.scrollHeight - el.scrollTop - el.clientHeight < 4;
      const previos = d.items || [];
      let comunes = 0;
      while (comunes < previos.length && comunes < items.length && previos[comunes] === items[comunes]) {
        ++comunes;
      }
      while (el.children.length > comunes) el.lastElementChild.remove();
      for (let i = comunes; i < items.length; ++i) {
        const fila = document.createElement('div');
        fila.className = 'elemento-lista';
        fila.setAttribute('role', 'option');
        fila.textContent = items[i];
        el.appendChild(fila);
      }
      d.items = items;
      d.firma = firma;
      if (alFinal) el.scrollTop = el.scrollHeight;
    }
    for (let i = 0; i < el.children.length; ++i) {
      const marcado = i === seleccionado;
      if (el.children[i].classList.contains('seleccionado') !== marcado) {
        el.children[i].classList.toggle('seleccionado', marcado);
        el.children[i].setAttribute('aria-selected', String(marcado));
      }
    }
  }

  // Where a cell's text sits, from the grid's alignment values 0..8 (left,
  // centre, right, each top, centre, bottom); 9, general, puts numbers on
  // the right and other text on the left, centred in height.
  const NUMERO = /^\s*[-+]?[\d.,]*\d[\d.,]*\s*[%€]?\s*$/;
  function alineaCelda(td, alineacion, texto) {
    let a = typeof alineacion === 'number' ? alineacion : 9;
    if (a < 0 || a > 8) a = NUMERO.test(texto) ? 7 : 1;
    poneEstilo(td, 'textAlign', ['left', 'center', 'right'][Math.floor(a / 3)]);
    poneEstilo(td, 'verticalAlign', ['top', 'middle', 'bottom'][a % 3]);
  }

  function medidas(lista, cuantas) {
    const px = [];
    for (let i = 0; i < cuantas; ++i) px.push(Array.isArray(lista) ? pixeles(lista[i]) : -1);
    return px;
  }

  // The cells as the program holds them: hidden rows and columns (0 twips)
  // are not drawn, the fixed rows and columns stay in place while the body
  // scrolls, and every cell keeps the grid's row and column it is, which a
  // tap sends back. With the cells that changed (celdas), only they and the
  // rows that came, went or changed height are drawn again; the whole
  // table is, when the columns or the fixed rows and columns changed.
  function actualizaRejilla(d, c, celdas) {
    const filas = c.cells.length;
    const columnas = filas > 0 && Array.isArray(c.cells[0]) ? c.cells[0].length : 0;
    const fijasF = typeof c.fixedrows === 'number' ? c.fixedrows : 0;
    const fijasC = typeof c.fixedcols === 'number' ? c.fixedcols : 0;
    const altos = medidas(c.rowheights, filas);
    const disposicion = JSON.stringify([c.colwidths, fijasF, fijasC, columnas]);
    let entera = !d.filas || d.disposicion !== disposicion;
    if (!entera && celdas) {
      d.firma = null;
      entera = !cambiaFilas(d, c, altos, celdas);
    } else if (!entera) {
      // A whole state: drawn again only when it shows something else.
      const firma = JSON.stringify([c.cells, c.colwidths, c.rowheights, fijasF, fijasC]);
      entera = d.firma !== firma;
      d.firma = firma;
    }
    if (entera) {
      if (celdas) d.firma = null;
      d.disposicion = disposicion;
      construyeRejilla(d, c, altos, columnas, fijasF, fijasC);
    }
    // The current cell, outlined as the grid's focus shows it.
    const fila = d.filas[c.row];
    const nueva = fila ? fila.celdas[c.col] || null : null;
    if (d.actual !== nueva) {
      if (d.actual) d.actual.classList.remove('actual');
      d.actual = nueva && !nueva.classList.contains('fija') ? nueva : null;
      if (d.actual) d.actual.classList.add('actual');
    }
    // TopRow is the first body row under the fixed ones; the body moves
    // only when the program moves it, so the person may scroll meanwhile.
    const primera = typeof c.toprow === 'number' ? c.toprow : fijasF;
    if (d.primeraMostrada !== primera) {
      d.primeraMostrada = primera;
      // A grid drawn for the first time is placed after this: it scrolls
      // once it is on the page.
      if (d.el.isConnected) desplazaRejilla(d); else requestAnimationFrame(() => desplazaRejilla(d));
    }
  }

  function construyeRejilla(d, c, altos, columnas, fijasF, fijasC) {
    const anchos = medidas(c.colwidths, columnas);
    d.primeraMostrada = null;
    d.actual = null;
    const tabla = d.tabla;
    tabla.textContent = '';
    const grupo = document.createElement('colgroup');
    let anchoTabla = 0;
    d.izquierdas = [];
    for (let j = 0; j < columnas; ++j) {
      d.izquierdas.push(anchoTabla);
      if (anchos[j] === 0) continue;
      const col = document.createElement('col');
      const ancho = anchos[j] > 0 ? anchos[j] : 64;
      col.style.width = ancho + 'px';
      anchoTabla += ancho;
      grupo.appendChild(col);
    }
    tabla.appendChild(grupo);
    tabla.style.width = anchoTabla + 'px';
    d.anchos = anchos;
    d.fijasF = fijasF;
    d.fijasC = fijasC;
    d.filas = [];
    d.altos = altos;
    let arriba = 0;
    for (let i = 0; i < c.cells.length; ++i) {
      const tr = creaFila(d, c, i, arriba);
      d.filas.push(tr);
      if (tr) tabla.appendChild(tr);
      if (tr && i < fijasF) arriba += altos[i] > 0 ? altos[i] : 16;
    }
    d.altoFijas = arriba;
  }

  // Row i of the grid, null when hidden; arriba is where a fixed row stays.
  function creaFila(d, c, i, arriba) {
    if (d.altos[i] === 0) return null;
    const tr = document.createElement('tr');
    tr.dataset.fila = String(i);
    const alto = d.altos[i] > 0 ? d.altos[i] : 16;
    tr.style.height = alto + 'px';
    tr.celdas = [];
    for (let j = 0; j < d.anchos.length; ++j) {
      if (d.anchos[j] === 0) {
        tr.celdas.push(null);
        continue;
      }
      const td = document.createElement('td');
      td.dataset.fila = String(i);
      td.dataset.columna = String(j);
      td.style.height = alto + 'px';
      td.style.maxHeight = alto + 'px';
      const filaFija = i < d.fijasF;
      const columnaFija = j < d.fijasC;
      if (filaFija || columnaFija) {
        td.classList.add('fija');
        // Fixed cells stay put as the body scrolls under them.
        if (filaFija) td.style.top = arriba + 'px';
        if (columnaFija) td.style.left = d.izquierdas[j] + 'px';
        td.classList.toggle('fija-fila', filaFija);
        td.classList.toggle('fija-columna', columnaFija);
      }
      pintaCelda(td, (c.cells[i] || [])[j]);
      tr.celdas.push(td);
      tr.appendChild(td);
    }
    return tr;
  }

  function pintaCelda(td, celda) {
    const datos = celda && typeof celda === 'object' ? celda : {text: celda};
    const texto = datos.text === null || datos.text === undefined ? '' : String(datos.text);
    if (td.textContent !== texto) td.textContent = texto;
    poneEstilo(td, 'backgroundColor', typeof datos.backcolor === 'number' ? colorCss(datos.backcolor) : '');
    poneEstilo(td, 'color', typeof datos.forecolor === 'number' ? colorCss(datos.forecolor) : '');
    poneEstilo(td, 'fontWeight', datos.bold ? 'bold' : '');
    poneEstilo(td, 'textDecoration', datos.underline ? 'underline' : '');
    alineaCelda(td, datos.align, texto);
  }

  // Draws again the rows that came, went or changed height, and the cells
  // that changed; false when the fixed rows changed height (the whole table
  // is drawn again then).
  function cambiaFilas(d, c, altos, celdas) {
    const filas = altos.length;
    for (let i = 0; i < Math.min(filas, d.fijasF); ++i) {
      if (i >= d.altos.length || d.altos[i] !== altos[i]) return false;
    }
    for (let i = d.filas.length - 1; i >= filas; --i) {
      if (d.filas[i]) d.filas[i].remove();
    }
    d.filas.length = Math.min(d.filas.length, filas);
    const antes = d.altos;
    d.altos = altos;
    const rehechas = new Set();
    for (let i = d.fijasF; i < filas; ++i) {
      if (i < antes.length && i < d.filas.length && antes[i] === altos[i]) continue;
      const vieja = d.filas[i];
      const tr = creaFila(d, c, i, 0);
      if (vieja) vieja.remove();
      d.filas[i] = tr;
      rehechas.add(i);
      if (!tr) continue;
      // Before the next row drawn, or last.
      let siguiente = null;
      for (let k = i + 1; k < d.filas.length && !siguiente; ++k) siguiente = d.filas[k] || null;
      d.tabla.insertBefore(tr, siguiente);
      // A row of another height above the first shown moves the body.
      if (i < d.primeraMostrada) d.primeraMostrada = null;
    }
    for (const [fila, columna] of celdas) {
      if (rehechas.has(fila) || !d.filas[fila]) continue;
      const td = d.filas[fila].celdas[columna];
      if (td) pintaCelda(td, (c.cells[fila] || [])[columna]);
    }
    return true;
  }

  function desplazaRejilla(d) {
    let fila = null;
    for (let i = Math.max(0, d.primeraMostrada); i < d.filas.length && !fila; ++i) {
      fila = d.filas[i];
    }
    d.el.scrollTop = fila ? Math.max(0, fila.offsetTop - d.altoFijas) : 0;
  }

  // The picker shows the program's text of its day; the day is chosen in
  // the browser's own calendar, over it.
  function actualizaFecha(d, c, habilitado) {
    poneTitulo(d.texto, c.text);
    if (d.entrada.disabled === habilitado) d.entrada.disabled = !habilitado;
    const valor = typeof c.value === 'string' ? c.value : '';
    const eligiendo = document.activeElement === d.entrada && (enviando || cola.length > 0);
    if (eligiendo && d.entrada.value !== valor) retenidos.set(d, c);
    if (!eligiendo && d.entrada.value !== valor) d.entrada.value = valor;
  }

  // ---- The installation's key ---------------------------------------------

  // Beyond loopback the program asks for its key; the browser then keeps
  // the session in a cookie no script can read, until it goes unused for
  // the program's time or the person signs out.
  const entradaClave = document.getElementById('entrada-clave');
  const campoClave = document.getElementById('clave');
  const errorClave = document.getElementById('clave-error');
  const salida = document.getElementById('cerrar-sesion');

  function pideClave() {
    if (fuente) fuente.close();
    fuente = null;
    salida.hidden = true;
    // The till's windows are not left on show behind the key: the page
    // starts again with nothing drawn.
    if (formas.size > 0) {
      location.reload();
      return;
    }
    entradaClave.hidden = false;
    campoClave.focus();
  }

  entradaClave.addEventListener('submit', async (e) => {
    e.preventDefault();
    const clave = campoClave.value;
    campoClave.value = '';
    try {
      const r = await fetch('/api/sesion', {
        method: 'POST',
        headers: {'Content-Type': 'application/json'},
        body: JSON.stringify({clave}),
      });
      if (r.ok) {
        entradaClave.hidden = true;
        errorClave.textContent = '';
        salida.hidden = false;
        conecta();
      } else if (r.status === 429) {
        const segundos = r.headers.get('Retry-After');
        errorClave.textContent = 'Demasiados intentos: espere ' +
          (segundos ? segundos + ' s' : 'un minuto');
      } else {
        errorClave.textContent = 'Clave incorrecta';
      }
    } catch (error) {
      errorClave.textContent = 'Sin conexión con el programa';
    }
  });

  salida.addEventListener('click', async () => {
    if (fuente) fuente.close();
    fuente = null;
    try {
      await fetch('/api/sesion', {method: 'DELETE'});
    } catch (error) {
      // The program is gone: its sessions went with it.
    }
    pideClave();
  });

  // Connects the stream, or asks for the key first when the program wants
  // it and the browser holds no session.
  async function empieza() {
    try {
      const r = await fetch('/api/sesion');
      if (r.ok) {
        const sesion = await r.json();
        if (sesion.clave && !sesion.sesion) {
          pideClave();
          return;
        }
        salida.hidden = !sesion.clave;
      }
    } catch (error) {
      // Not reachable now: the stream tries again by itself.
    }
    conecta();
  }

  let fuente = null;

  function conecta() {
    if (fuente) fuente.close();
    fuente = new EventSource('/api/stream');
    const alLlegar = (e) => {
      avisoConexion.hidden = true;
      try {
        recibe(JSON.parse(e.data));
      } catch (error) {
        console.warn('bad state', error);
      }
    };
    // The whole state first, then what changed.
    fuente.addEventListener('forms', alLlegar);
    fuente.addEventListener('changes', alLlegar);
    fuente.onmessage = alLlegar;
    fuente.onopen = () => {
      avisoConexion.hidden = true;
      // A program started again counts its versions elsewhere: the page
      // holds none until the whole state comes.
      versionModelo = -1;
    };
    // EventSource connects again by itself; the first event is the whole
    // state. A refusal (the key, after the program started again) ends it.
    fuente.onerror = () => {
      avisoConexion.hidden = false;
      if (fuente && fuente.readyState === EventSource.CLOSED) setTimeout(empieza, 1000);
    };
  }

  // For the page's own checks: the state drawn, from a saved answer; the
  // model the page holds; how many whole states and changes it applied.
  window.zovMuestra = (estado) => muestra(estado);
  window.zovModelo = () => ({version: versionModelo, forms: modelo});
  window.zovCuenta = () => Object.assign({}, cuenta);

  if (!new URLSearchParams(location.search).has('sin-conexion')) empieza();
})();
