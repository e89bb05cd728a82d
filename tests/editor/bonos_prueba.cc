/*
 * Stores voucher cards and order lines in the test's main database, puts one line in front of the
 * voucher window and reads back what the window did to them. LineaActual comes before Muestra,
 * because it fills the DatosBuscaCodigoBono part that the window works from. Escribe belongs
 * inside the callback given to Muestra, while the window is open. Tarjeta, Linea and
 * UsosRegistrados query the tables afresh.
 */
#include "editor/bonos_prueba.h"

#include <string>

#include "core/dialogos.h"
#include "data/sesion_venta.h"
#include "editor/bonos.h"
#include "platform/regional.h"
#include "platform/screen.h"

LineaPedido LineaBono(const std::string& codigo, const std::string& descripcion, double cantidad,
                      double punitario) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = descripcion;
  l.DescripcionTactil = descripcion;
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  l.Precio = cantidad * punitario;
  l.Grupo = "0";
  // The same family for whatever article: a family card covers these lines only when its ambito is
  // 04.
  l.CodigoFamilia = "04";
  l.LugarPreparacion = "BARRA";
  l.Operador = "1";
  l.TipoArticulo = "N";
  l.IvaArticulo = 10;
  return l;
}

BonosPrueba::BonosPrueba() = default;

void BonosPrueba::Guarda(const TarjetaPrueba& t) {
  m_.Sql(
      "INSERT INTO Bonos (CodigoTarjeta, Nombre, FechaExpedicion, Caduca, FechaCaduca, "
      "BonoFamilia, CodArticuloBono, ArticuloBono, MaxBono, Numero, Observaciones) VALUES "
      "(?,?,?,?,?,?,?,?,?,?,?)",
      {t.codigo, "Bono " + t.codigo, t.expedicion, t.caduca, t.fecha_caduca, t.familia, t.ambito,
       t.nombre_ambito, t.maximo, t.usados, t.observaciones});
}

std::string BonosPrueba::LineaActual(const LineaPedido& l) {
  const std::string n = m_.Guarda("12", l);
  m_.Abre("12");
  // The operator who identified at the till.
  m_.s().NombreDelOperador("ANA");
  DatosBuscaCodigoBono& d = p().Parte<DatosBuscaCodigoBono>();
  d.Codigo = l.Codigo;
  d.CodigoInterno = n;
  d.Producto = l.Descripcion;
  d.Cantidad = l.Cantidad;
  d.Punitario = platform::CStr(l.Punitario);
  d.Mesa = "12";
  d.SoloConsulta = false;
  return n;
}

void BonosPrueba::Muestra(const std::function<void(FrmBuscaCodigoBono&)>& hace) {
  // Registered first, since the modal call below comes back only once the window has closed; the
  // Unload ends it when `hace` leaves it open.
  p().Pantalla().user().When(kBuscaCodigoBono, [hace](platform::Form& f) {
    hace(static_cast<FrmBuscaCodigoBono&>(f));
    if (f.HasWindow()) f.Unload();
  });
  p().Parte<AnfitrionDialogos>().MuestraModal(kBuscaCodigoBono);
}

void BonosPrueba::Escribe(FrmBuscaCodigoBono& f, const std::string& codigo) {
  f.Text1.SetText(codigo);
  p().Bucle().RunFor(300);
}

platform::Variant BonosPrueba::Tarjeta(const std::string& codigo, const std::string& columna) {
  platform::Recordset rs = m_.Consulta(
      "SELECT " + columna + " FROM Bonos WHERE CodigoTarjeta = ? ORDER BY FechaExpedicion",
      {codigo});
  return rs.Eof() ? platform::Variant() : rs.Field(0);
}

platform::Variant BonosPrueba::Linea(const std::string& nlinea, const std::string& columna) {
  // The server layout keeps the lines of the tables together in mesas, told apart by nmesa; Access
  // has one database table per restaurant table, named by its number.
  platform::Recordset rs = m_.Consulta(
      m_.inst().EsServidor() ? "SELECT " + columna + " FROM mesas WHERE nmesa = '12' AND nlinea = ?"
                             : "SELECT " + columna + " FROM [12] WHERE nlinea = ?",
      {platform::Variant(platform::CLng(nlinea))});
  return rs.Eof() ? platform::Variant() : rs.Field(0);
}

int64_t BonosPrueba::UsosRegistrados() {
  return m_.Consulta("SELECT * FROM HistoricoBonos").RecordCount();
}
