#pragma once
// The controls and messages KeyIn Points and KeyIn Lines have alike: a multiple-selection list of rows
// with Copy, Delete and Delete All beside the fields of one row.
namespace vh::slope {

constexpr int IDC_KEYIN_LIST = 240;
constexpr int IDC_KEYIN_COPY = 241;
constexpr int IDC_KEYIN_DELETE = 242;
constexpr int IDC_KEYIN_DELETE_ALL = 243;
constexpr int IDC_KEYIN_INSERT = 244;
constexpr int kMsgKeyInNotReal = 1051;
constexpr int kMsgKeyInNotIntegerAboveZero = 1055;

}  // namespace vh::slope
