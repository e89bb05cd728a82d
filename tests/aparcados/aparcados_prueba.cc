/*
 * Sets up a till with its default table, orders table and cash desk ready, and gives the parking
 * tests ways to plant parked rows, read the stored tables back and answer the forms that open.
 * Rows are written and read with direct SQL, so a check sees what was stored and not what the
 * screen holds. Answers to forms are registered before the action that shows them, because they
 * run while the form is up.
 */
#include "aparcados/aparcados_prueba.h"

#include "cobro/caja_cobro_prueba.h"
#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/datetime.h"
#include "platform/screen.h"
#include "platform/variant.h"

AparcadosPrueba::AparcadosPrueba() {
  p().Parte<AjustesVenta>().MesaDefecto = kDefecto;
  p().Parte<AjustesVenta>().OperadorDefecto = "1";
  AjustesPedidos& pedidos = p().Parte<AjustesPedidos>();
  pedidos.PedidosMesa = kPedidos;
  pedidos.CajaDefecto = "1";
  CrearLugarYMesaPedidos(p());
  // The till collects as a running one does: the VAT rates, payment forms
  // and waiters in memory, numbering in series A.
  PreparaCajaCobro(m_);
  // Set again after PreparaCajaCobro, so that the tests start with operator 1 whatever that call
  // leaves as the default.
  p().Parte<AjustesVenta>().OperadorDefecto = "1";
  m_.ComoLaDejaLaEstacion();
}

LineaPedido AparcadosPrueba::Linea(const std::string& codigo, double cantidad,
                                   const std::string& operador) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = "Articulo " + codigo;
  l.DescripcionTactil = l.Descripcion;
  l.CodigoFamilia = "01";
  l.Cantidad = cantidad;
  l.Punitario = 2.5;
  // The line's price is the total for its quantity: 3 units at 2.5 give 7.5, while Punitario stays
  // 2.5.
  l.Precio = cantidad * 2.5;
  l.Grupo = "0";
  l.LugarPreparacion = "1";
  l.Operador = operador;
  l.TipoArticulo = "N";
  l.IvaArticulo = 10;
  return l;
}

void AparcadosPrueba::Aparcado(const std::string& tabla, int numero, const std::string& codigo,
                               const std::string& caja, const std::string& norden,
                               const std::string& operador) {
  // The day and time of the line, typed, as the parking of a till writes them.
  const platform::DateTime ahora = p().Reloj().Now();
  // The table name is joined into the statement because SQL takes no placeholder for it; the
  // values are bound in the order of the question marks. The literal '16' repeats kDefecto and has
  // to change with it. Fecha gets the day alone and Hora the full moment, both from one clock
  // reading, so they agree even around midnight.
  m_.Sql(
      "INSERT INTO " + tabla +
          " (Aparcado, Caja, Codigo, Descripcion, Cantidad, Precio, Punitario, Cocina, Impreso, "
          "NMESA, Norden, Operador, Clientes, Npedido, LugarPreparacion, Calificador1, "
          "Calificador2, Calificador3, Calificador4, Calificador5, Puntos, IvaArticulo, "
          "TipoArticulo, Grupo, CodigoFamilia, Fecha, Hora) VALUES (?, ?, ?, ?, 1, 2.5, 2.5, 1, 0, "
          "'16', ?, ?, '0', '7', '1', 0, 0, 0, 0, 0, 0, 10, 'N', '0', '01', ?, ?)",
      {platform::Variant(numero), platform::Variant(caja), platform::Variant(codigo),
       platform::Variant("Articulo " + codigo), platform::Variant(norden),
       platform::Variant(operador), platform::Variant(ahora.DateOnly()), platform::Variant(ahora)});
}

// Sorted by article code, so the result does not depend on the order of insertion; an article
// parked twice appears twice.
std::vector<std::string> AparcadosPrueba::CodigosAparcados(const std::string& tabla, int numero) {
  platform::Recordset rs =
      m_.Consulta("SELECT Codigo FROM " + tabla + " WHERE Aparcado = ? ORDER BY Codigo",
                  {platform::Variant(numero)});
  std::vector<std::string> codigos;
  for (; !rs.Eof(); rs.MoveNext()) codigos.push_back(rs["Codigo"].AsText());
  return codigos;
}

// Each number comes once however many rows it has: three rows under 4 and one under 7 give {4, 7},
// and an empty table gives an empty list.
std::vector<int> AparcadosPrueba::Numeros(const std::string& tabla) {
  platform::Recordset rs =
      m_.Consulta("SELECT DISTINCT Aparcado FROM " + tabla + " ORDER BY Aparcado");
  std::vector<int> numeros;
  for (; !rs.Eof(); rs.MoveNext()) numeros.push_back(static_cast<int>(rs["Aparcado"].AsDouble()));
  return numeros;
}

std::vector<std::string> AparcadosPrueba::CodigosMesa(const std::string& mesa) {
  platform::Recordset rs = m_.Consulta("SELECT CODIGO FROM mesas WHERE NMESA = ? ORDER BY Nlinea",
                                       {platform::Variant(mesa)});
  std::vector<std::string> codigos;
  for (; !rs.Eof(); rs.MoveNext()) codigos.push_back(rs["CODIGO"].AsText());
  return codigos;
}

void AparcadosPrueba::AlMostrar(const std::string& nombre,
                                std::function<void(platform::Form&)> hace) {
  // `hace` is copied into the handler, which runs after this method has returned; anything `hace`
  // itself captures by reference must live until the form is shown. The window check keeps a form
  // that `hace` has closed from being unloaded again.
  p().Pantalla().user().When(nombre, [hace](platform::Form& f) {
    hace(f);
    if (f.HasWindow()) f.Unload();
  });
}

void AparcadosPrueba::Responde(bool si) {
  p().Pantalla().user().When("FrmMensaje", [this, si](platform::Form& f) {
    auto& mensaje = dynamic_cast<FrmMensaje&>(f);
    // The text is read before the click, since the click may close the box. It lands in pregunta_,
    // so the fixture must still exist when the box appears.
    pregunta_ = mensaje.LblMensaje.Caption();
    (si ? mensaje.Command1 : mensaje.Command2).Click.Raise();
  });
}
