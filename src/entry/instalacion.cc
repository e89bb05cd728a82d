#include "entry/instalacion.h"

#include <string>

#include "core/programa.h"
#include "entry/etiqueta_balanza.h"
#include "entry/verifica_tactil.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/boton_articulo.h"

void InstalaEntrada(Programa& p) {
  // The touch entry, its blocks by article type, and the code look-up of
  // shop mode.
  p.Registra<EstadoEntradaTactil>();
  p.Registra<BloquesVerificaTactil>();
  ServiciosLectores& lectores = p.Parte<ServiciosLectores>();
  lectores.VerificaCodigoTactil = [&p](BotonArticulo& articulo) {
    VerificaCodigoTactil(p, articulo);
  };
  lectores.LeeEtiquetaBalanza = [&p](std::string& codigo, BotonArticulo& articulo) {
    LeeEtiquetaBalanza(p, codigo, articulo);
  };
}
