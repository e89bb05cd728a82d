#ifndef ZOV_KITCHEN_SECCIONES_COMANDA_H_
#define ZOV_KITCHEN_SECCIONES_COMANDA_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "data/linea_pedido.h"
#include "station/grupos_plato.h"

// The lines of one kitchen slip in the order every route prints them:
// course by course in the order of the course types, each course's lines in
// line order, then the lines without a course.
struct SeccionComanda {
  // The course type of the heading (an element of GruposPlato).
  const GrupoPlato* Curso = nullptr;
  // Indexes into the array that was divided.
  std::vector<int32_t> Lineas;
};

struct SeccionesComanda {
  // Only the courses that have a line, in the order of GruposPlato.
  std::vector<SeccionComanda> Cursos;
  // The lines whose Grupo is the code of no course type ("0", empty, or a
  // course that no longer exists), printed below the course sections.
  std::vector<int32_t> SinCurso;

  int32_t Total() const;
};

// Divides the lines of `lineas` (from index 1; entry 0 unused) that
// `lleva` takes for this slip (the route's place test and kitchen state,
// asked once for each line, in index order): each goes under the first
// course type whose Codigo equals its Grupo exactly, or else among the
// lines without a course, so that no line prints twice and none is lost.
// `lleva`'s errors reach the caller.
SeccionesComanda ReparteSecciones(const GruposPlatoDatos& grupos,
                                  const std::vector<LineaPedido>& lineas,
                                  const std::function<bool(const LineaPedido&)>& lleva);

#endif  // ZOV_KITCHEN_SECCIONES_COMANDA_H_
