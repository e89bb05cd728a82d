/*
 * The adders insert parameter rows through Inserta and put the matching defaults into the shared
 * AjustesGlobalesAnadidos, so the current run has them without another reading. IgnoraError keeps
 * a failed insert from reaching the caller. An assignment outside its lambda therefore happens
 * regardless, while one inside depends on the inserts before it.
 */
#include "config/adders_globales.h"

#include "core/errores.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"

namespace {

void Inserta(Programa& p, const char* codigo, const char* valor, const char* descripcion) {
  // The order follows the statement's placeholders, with the description before the value, unlike
  // this function's parameters; the code is bound again for the NOT EXISTS test.
  DE(p).Ejecuta(kAñadeParametroGlobal, {std::string(codigo), std::string(descripcion),
                                        std::string(valor), std::string(codigo)});
}

AjustesGlobalesAnadidos& Ajustes(Programa& p) { return p.Parte<AjustesGlobalesAnadidos>(); }

}  // namespace

void AnadeOrdermanArtBloque(Programa& p) {
  IgnoraError([&] {
    Inserta(p, "ORDERMAN_ART_BLOQUE", "N", "Art.en bloques no lista");
    Inserta(p, "MENU_LINEA_PVP10", "N", "Pvp para platos del menu con incremento");
  });
  Ajustes(p).MenuLineaPvp10 = "N";
  Ajustes(p).OrdermanArtBloque = "N";
}

void AnadeEnvioCajas(Programa& p) {
  IgnoraError([&] {
    Inserta(p, "ENVIO_HORARIO_CAJAS", "07:00-01:00", "Horario envio cajas.Ej 07:00-01:00");
    Inserta(p, "ENVIO_TIEMPO_CAJAS", "3", "Cada cuantas horas e envia mail.");
  });
  Ajustes(p).EnvioHorarioCajas = "07:00-01:00";
  Ajustes(p).EnvioTiempoCajas = "3";
}

void AnadeClavesMovCaja(Programa& p) {
  IgnoraError([&] { Inserta(p, "CLAVE_ENTRADA$", "N", "en movimientos de caja pedir clave"); });
  // A separate IgnoraError, so a failure on the first code does not skip this one.
  IgnoraError([&] { Inserta(p, "CLAVE_SALIDA$", "S", "en movimientos de caja pedir clave"); });
  Ajustes(p).ClaveEntrada = false;
  Ajustes(p).ClaveSalida = true;
}

void AnadeDetalleMovimientos(Programa& p) {
  // If the second insert fails, ZImpDtallMov is already false and MailDtallMov keeps its earlier
  // value.
  IgnoraError([&] {
    Inserta(p, "Z_IMP_DTALL_MOV", "N", "En zeta listar detalles movimientos");
    Ajustes(p).ZImpDtallMov = false;
    Inserta(p, "MAIL_DTALL_MOV", "N", "En mail listar detalles movimientos");
    Ajustes(p).MailDtallMov = false;
  });
}

void AnadeTipoMoneda(Programa& p) {
  IgnoraError([&] { Inserta(p, "TIPO_MONEDA", "EURO", "tipo moneda a poner"); });
  Ajustes(p).TipoMoneda = "EURO";
}

void AnadeTraspasoMesaPvp(Programa& p) {
  // A row already present inserts nothing and raises nothing, so that case also counts as done.
  const bool hecho =
      IgnoraError([&] { Inserta(p, "TRASPASO_MESA_PVP", "S", "Modifica Precio al traspasar"); });
  Ajustes(p).TraspasoMesaPvp = hecho ? "S" : "N";
}

void AnadeCajaLugar(Programa& p) {
  IgnoraError([&] {
    Inserta(p, "CAJA_LUGAR", "N", "Mostrar las familias como si fuese otra caja");
    Ajustes(p).CajaLugar = false;
  });
}

void CreaLugarPedidos(Programa& p) {
  IgnoraError([&] { CrearLugarYMesaPedidos(p); });
}
