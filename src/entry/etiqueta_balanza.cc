#include "entry/etiqueta_balanza.h"

#include <cmath>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional.h"

namespace {

// The value of an in-store label and the article code it names.
constexpr int kLargoEtiqueta = 13;

// A code as the labels write it: a number with five digits at least; any
// other text as it is.
std::string CodigoCinco(const std::string& codigo) {
  if (!platform::IsNumeric(codigo)) return codigo;
  return platform::FormatNumber(platform::CDbl(codigo), "00000");
}

const DatosArticulo* PrimeroDeCodigo(Programa& p, const std::string& codigo5) {
  const std::vector<DatosArticulo>& articulos = p.Parte<ArticulosMemoria>().ArticulosEnMemoria;
  for (size_t i = 1; i < articulos.size(); ++i) {
    if (CodigoCinco(articulos[i].Codigo) == codigo5) return &articulos[i];
  }
  return nullptr;
}

// A code or barcode compared as a number where it is one, so that leading
// zeros do not count.
std::string FormaNormal(const std::string& codigo) {
  if (platform::IsNumeric(codigo)) return platform::CStr(platform::CDbl(codigo));
  return platform::Trim(codigo);
}

// A barcode column that was Null (the cache holds "0") or empty names no
// article; otherwise a typed "0" would find the first article without one.
bool SinCodigo(const std::string& barras) { return barras.empty() || barras == "0"; }

bool Coincide(const DatosArticulo& a, const std::string& codigo, const std::string& clave) {
  if (codigo == a.Codigo) return true;
  for (const std::string* barras : {&a.CodigoBarras, &a.CodigoBarras2, &a.CodigoBarras3,
                                    &a.CodigoBarras4, &a.CodigoBarras5, &a.CodigoBarras6}) {
    if (SinCodigo(*barras)) continue;
    if (codigo == *barras || clave == FormaNormal(*barras)) return true;
  }
  return false;
}

// What every look-up copies from the article.
void CopiaComun(const DatosArticulo& a, BotonArticulo& r) {
  r.Codigo = a.Codigo;
  r.Descripcion = a.Descripcion;
  r.DescripcionTactil = a.DescripcionTactil;
  r.CodigoFamilia = a.CodigoFamilia;
  r.TipoArticulo = a.TipoArticulo;
  r.IvaArticulo = a.IvaArticulo;
  r.Puntos = platform::CLng(a.Puntos);
}

void PreciosDelArticulo(const DatosArticulo& a, BotonArticulo& r) {
  r.Pvp1 = a.Pvp1;
  r.Pvp2 = a.Pvp2;
  r.Pvp3 = a.Pvp3;
  r.Pvp4 = a.Pvp4;
  r.Pvp5 = a.Pvp5;
  r.Pvp6 = a.Pvp6;
  r.Pvp7 = a.Pvp7;
  r.Pvp8 = a.Pvp8;
  r.Pvp9 = a.Pvp9;
  r.Pvp10 = a.Pvp10;
}

void UnPrecio(double precio, BotonArticulo& r) {
  for (double* pvp : {&r.Pvp1, &r.Pvp2, &r.Pvp3, &r.Pvp4, &r.Pvp5, &r.Pvp6, &r.Pvp7, &r.Pvp8,
                      &r.Pvp9, &r.Pvp10}) {
    *pvp = precio;
  }
}

bool EsPrefijoEtiqueta(Programa& p, const std::string& prefijo) {
  const AjustesDocumentos& a = p.Parte<AjustesDocumentos>();
  for (const std::string* etiqueta : {&a.CodigoBarrDept, &a.CodigoBarrArti, &a.CodigoBarrAlba}) {
    if (!etiqueta->empty() && prefijo == *etiqueta) return true;
  }
  return false;
}

void Nota(Programa& p, const char* texto) {
  p.Nucleo().TextoMensaje = texto;
  AnotaMensaje(p);
}

// Fills the record from the label; false when its value is not a number,
// so the whole code is looked up as a plain one.
bool LeeEtiqueta(Programa& p, const std::string& codigo, BotonArticulo& articulo) {
  const std::string codigo5 = platform::Mid(codigo, 3, 5);
  const std::string valor = platform::Mid(codigo, 8, 5);
  const bool con_precio = ArticuloConPrecio(p, codigo5);
  double peso = 0;
  double precio = 0;
  if (con_precio) {
    if (!platform::IsNumeric(valor)) {
      Nota(p, "La etiqueta no tiene un peso correcto");
      return false;
    }
    peso = platform::CDbl(valor);
    if (ArticuloAlPeso(p, codigo5)) peso /= 1000;
  } else {
    if (!platform::IsNumeric(valor)) {
      Nota(p, "La etiqueta no tiene  un precio correcto");
      return false;
    }
    precio = platform::CDbl(platform::Left(valor, 3) + "," + platform::Right(valor, 2));
  }
  const DatosArticulo* a = PrimeroDeCodigo(p, codigo5);
  if (a == nullptr) return true;
  CopiaComun(*a, articulo);
  // The label's quantity stands: no prompt, no scale.
  articulo.PararCantidad = false;
  articulo.StockMax = false;
  platform::TextBox& cantidad = p.Parte<VentanaPrincipal>().Frm().txtCantidad;
  if (con_precio) {
    cantidad.SetText(TextoCantidad(p, platform::CStr(peso)));
    UnPrecio(a->Pvp1, articulo);
  } else if (a->Pvp1 != 0) {
    cantidad.SetText(FormatoCantidadBd2(p, precio / a->Pvp1));
    PreciosDelArticulo(*a, articulo);
  } else {
    cantidad.SetText("1");
    UnPrecio(precio, articulo);
  }
  return true;
}

void BuscaCodigo(Programa& p, const std::string& codigo, BotonArticulo& articulo) {
  if (codigo.empty()) return;
  const std::string clave = FormaNormal(codigo);
  const std::vector<DatosArticulo>& articulos = p.Parte<ArticulosMemoria>().ArticulosEnMemoria;
  for (size_t i = 1; i < articulos.size(); ++i) {
    const DatosArticulo& a = articulos[i];
    if (!Coincide(a, codigo, clave)) continue;
    CopiaComun(a, articulo);
    PreciosDelArticulo(a, articulo);
    articulo.PararCantidad = a.PararCantidad;
    articulo.StockMax = a.TieneStockMax;
    return;
  }
}

}  // namespace

bool ArticuloConPrecio(Programa& p, const std::string& codigo5) {
  const DatosArticulo* a = PrimeroDeCodigo(p, codigo5);
  return a != nullptr && std::trunc(a->Pvp1) != 0;
}

bool ArticuloAlPeso(Programa& p, const std::string& codigo5) {
  const DatosArticulo* a = PrimeroDeCodigo(p, codigo5);
  return a != nullptr && a->TieneStockMax;
}

void LeeEtiquetaBalanza(Programa& p, std::string& codigo, BotonArticulo& articulo) {
  codigo = platform::Trim(codigo);
  articulo = BotonArticulo{};
  if (platform::Len(codigo) >= kLargoEtiqueta && EsPrefijoEtiqueta(p, platform::Left(codigo, 2))) {
    if (LeeEtiqueta(p, codigo, articulo)) return;
  }
  BuscaCodigo(p, codigo, articulo);
}
