#pragma once
// An element of the stress solver as fe/'s integrations take it (its coordinates with the pole-relative
// geometry of infinite elements, compression positive, the hoop strain in axisymmetry), the elastic
// matrices of the linear models and their element stiffness.
#include "fe/vector_integration.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_point_state.h"

namespace vh::stress {

// An element turned inside out: the message carries the element's number, which the program shows between
// the message's text and its second part (2331).
constexpr int kMsgElementArea = 2330;      // "Area of element #"
constexpr int kMsgElementAreaTail = 2331;  // " is zero or negative.\nVerify data in Strova DEFINE."

// Element e (0-based) of the problem for fe/'s integrations; `coordinates` (16 floats) receives its node
// coordinates and must outlive the result.
vh::fe::VectorElement StressVectorElement(const StressProblem& problem, int e, float* coordinates);

// Message 2330 with element e's number (1-based): the element is turned inside out.
void ReportBadElementArea(const StressJob& job, int e);

// The isotropic D (4 x 4, row-major, in the strain order x, y, z, xy) of E and nu; the bulk modulus.
void FormIsotropicElasticMatrix(double e, double nu, double& bulkModulus, double* d);

// The cross-anisotropic D of the Anisotropic-Elastic slots (the isotropic plane x-z, turned by the angle of
// direction 1 from the x axis), and (2 Dxy + Dyy) / 3 of the local matrix. false when the ratios admit no
// positive stiffness.
bool FormAnisotropicElasticMatrix(const CurrentMaterialParameters& parameters, double* d,
                                  double& meanStiffness);

// D of a Linear-Elastic or Anisotropic-Elastic material. false for another model or inadmissible ratios.
bool FormElasticMatrix(const CurrentMaterialParameters& parameters, double* d);

// K (16 x 16, row-major) of element e of model 1 or 2: 0, kBadElementArea when a point's Jacobian is not
// positive, kInadmissibleElastic for anisotropic ratios that admit no stiffness.
constexpr int kBadElementArea = 1;
constexpr int kInadmissibleElastic = 2;
int ComputeElasticElementStiffness(const StressProblem& problem, int e, double* k);

// The same for a run: 1, or 0 after message 2330/2331 for a point whose Jacobian is not positive, when the
// run was stopped, or for inadmissible anisotropic ratios.
int FormElasticElementStiffness(const StressJob& job, int e, double* k);

}  // namespace vh::stress
