/*
 * Collects, shows and writes down error texts. Texts passed to AddError pile up in one string,
 * which ShowAll puts into a message box, while LogOnce appends each distinct text to Error.txt at
 * once and DumpPacket appends a hex dump to Report.txt. The constructor empties both files, so it
 * has to run before anything that should stay in them. CheckDxResult looks a graphics result code
 * up in a fixed table, shows its name and asks the message loop to end.
 */
#include "common/ErrorLog.h"

#include <cstdio>
#include <set>

#include "common/AppMessage.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// Both names are relative, so the files land in the current directory unless plat::OpenFile places
// them elsewhere.
constexpr const char* kErrorFile = "Error.txt";
constexpr const char* kReportFile = "Report.txt";
constexpr const char* kCaption = "Error";
constexpr UINT kIconQuestion = 0x0020;  // the question-mark icon of a message box
constexpr std::size_t kDumpBytesPerLine = 50;

// One row of the code table: the full 32-bit result code, unsigned so that it can be written in
// hex, and the text shown for it.
struct DxName {
  std::uint32_t code;
  const char* name;
};

// Codes of the graphics layer's headers: 0x8876 in the high word and the
// number in the low word, plus the general codes it reuses.
constexpr std::uint32_t Dx(std::uint32_t number) { return 0x88760000u | number; }

// Searched from the top by GetDxErrorText, so the first row with a code wins. Most rows are built
// with Dx: 450 is 0x1C2, which gives 0x887601C2. The rows written out in full are general codes
// that do not have 0x8876 in the high word, so Dx cannot build them. New rows can go anywhere, as
// the search does not rely on the order.
constexpr DxName kDxNames[] = {
    {Dx(5), "DDERR_ALREADYINITIALIZED"},
    {Dx(10), "DDERR_CANNOTATTACHSURFACE"},
    {Dx(20), "DDERR_CANNOTDETACHSURFACE"},
    {Dx(40), "DDERR_CURRENTLYNOTAVAIL"},
    {Dx(55), "DDERR_EXCEPTION"},
    {Dx(90), "DDERR_HEIGHTALIGN"},
    {Dx(95), "DDERR_INCOMPATIBLEPRIMARY"},
    {Dx(100), "DDERR_INVALIDCAPS"},
    {Dx(110), "DDERR_INVALIDCLIPLIST"},
    {Dx(120), "DDERR_INVALIDMODE"},
    {Dx(130), "DDERR_INVALIDOBJECT"},
    {Dx(145), "DDERR_INVALIDPIXELFORMAT"},
    {Dx(150), "DDERR_INVALIDRECT"},
    {Dx(160), "DDERR_LOCKEDSURFACES"},
    {Dx(170), "DDERR_NO3D"},
    {Dx(180), "DDERR_NOALPHAHW"},
    {Dx(205), "DDERR_NOCLIPLIST"},
    {Dx(210), "DDERR_NOCOLORCONVHW"},
    {Dx(212), "DDERR_NOCOOPERATIVELEVELSET"},
    {Dx(215), "DDERR_NOCOLORKEY"},
    {Dx(220), "DDERR_NOCOLORKEYHW"},
    {Dx(222), "DDERR_NODIRECTDRAWSUPPORT"},
    {Dx(225), "DDERR_NOEXCLUSIVEMODE"},
    {Dx(230), "DDERR_NOFLIPHW"},
    {Dx(240), "DDERR_NOGDI"},
    {Dx(250), "DDERR_NOMIRRORHW"},
    {Dx(255), "DDERR_NOTFOUND"},
    {Dx(260), "DDERR_NOOVERLAYHW"},
    {Dx(280), "DDERR_NORASTEROPHW"},
    {Dx(290), "DDERR_NOROTATIONHW"},
    {Dx(310), "DDERR_NOSTRETCHHW"},
    {Dx(316), "DDERR_NOT4BITCOLOR"},
    {Dx(317), "DDERR_NOT4BITCOLORINDEX"},
    {Dx(320), "DDERR_NOT8BITCOLOR"},
    {Dx(330), "DDERR_NOTEXTUREHW"},
    {Dx(335), "DDERR_NOVSYNCHW"},
    {Dx(340), "DDERR_NOZBUFFERHW"},
    {Dx(350), "DDERR_NOZOVERLAYHW"},
    {Dx(360), "DDERR_OUTOFCAPS"},
    {Dx(380), "DDERR_OUTOFVIDEOMEMORY"},
    {Dx(382), "DDERR_OVERLAYCANTCLIP"},
    {Dx(384), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {Dx(387), "DDERR_PALETTEBUSY"},
    {Dx(400), "DDERR_COLORKEYNOTSET"},
    {Dx(410), "DDERR_SURFACEALREADYATTACHED"},
    {Dx(420), "DDERR_SURFACEALREADYDEPENDENT"},
    {Dx(430), "DDERR_SURFACEBUSY"},
    {Dx(435), "DDERR_CANTLOCKSURFACE"},
    {Dx(440), "DDERR_SURFACEISOBSCURED"},
    {Dx(450), "DDERR_SURFACELOST"},
    {Dx(460), "DDERR_SURFACENOTATTACHED"},
    {Dx(470), "DDERR_TOOBIGHEIGHT"},
    {Dx(480), "DDERR_TOOBIGSIZE"},
    {Dx(490), "DDERR_TOOBIGWIDTH"},
    {Dx(510), "DDERR_UNSUPPORTEDFORMAT"},
    {Dx(520), "DDERR_UNSUPPORTEDMASK"},
    {Dx(537), "DDERR_VERTICALBLANKINPROGRESS"},
    {Dx(540), "DDERR_WASSTILLDRAWING"},
    {Dx(560), "DDERR_XALIGN"},
    {Dx(561), "DDERR_INVALIDDIRECTDRAWGUID"},
    {Dx(562), "DDERR_DIRECTDRAWALREADYCREATED"},
    {Dx(563), "DDERR_NODIRECTDRAWHW"},
    {Dx(564), "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {Dx(565), "DDERR_NOEMULATION"},
    {Dx(566), "DDERR_REGIONTOOSMALL"},
    {Dx(567), "DDERR_CLIPPERISUSINGHWND"},
    {Dx(568), "DDERR_NOCLIPPERATTACHED"},
    {Dx(569), "DDERR_NOHWND"},
    {Dx(570), "DDERR_HWNDSUBCLASSED"},
    {Dx(571), "DDERR_HWNDALREADYSET"},
    {Dx(572), "DDERR_NOPALETTEATTACHED"},
    {Dx(573), "DDERR_NOPALETTEHW"},
    {Dx(574), "DDERR_BLTFASTCANTCLIP"},
    {Dx(575), "DDERR_NOBLTHW"},
    {Dx(576), "DDERR_NODDROPSHW"},
    {Dx(577), "DDERR_OVERLAYNOTVISIBLE"},
    {Dx(578), "DDERR_NOOVERLAYDEST"},
    {Dx(579), "DDERR_INVALIDPOSITION"},
    {Dx(580), "DDERR_NOTAOVERLAYSURFACE"},
    {Dx(581), "DDERR_EXCLUSIVEMODEALREADYSET"},
    {Dx(582), "DDERR_NOTFLIPPABLE"},
    {Dx(583), "DDERR_CANTDUPLICATE"},
    {Dx(584), "DDERR_NOTLOCKED"},
    {Dx(585), "DDERR_CANTCREATEDC"},
    {Dx(586), "DDERR_NODC"},
    {Dx(587), "DDERR_WRONGMODE"},
    {Dx(588), "DDERR_IMPLICITLYCREATED"},
    {Dx(589), "DDERR_NOTPALETTIZED"},
    {Dx(590), "DDERR_UNSUPPORTEDMODE"},
    {Dx(591), "DDERR_NOMIPMAPHW"},
    {Dx(592), "DDERR_INVALIDSURFACETYPE"},
    {Dx(620), "DDERR_DCALREADYCREATED"},
    {Dx(630), "DDERR_NONONLOCALVIDMEM"},
    {Dx(640), "DDERR_CANTPAGELOCK"},
    {Dx(660), "DDERR_CANTPAGEUNLOCK"},
    {Dx(680), "DDERR_NOTPAGELOCKED"},
    {Dx(690), "DDERR_MOREDATA"},
    {Dx(695), "DDERR_VIDEONOTACTIVE"},
    {0x8007000Eu, "DDERR_OUTOFMEMORY"},
    {0x80070057u, "DDERR_INVALIDPARAMS"},
    {0x800401F0u, "DDERR_NOTINITIALIZED"},
    {0x80004001u, "DDERR_UNSUPPORTED"},
    {0x80004005u, "DDERR_GENERIC"},
    {Dx(700), "D3DERR_BADMAJORVERSION"},
    {Dx(701), "D3DERR_BADMINORVERSION"},
    {Dx(705), "D3DERR_INVALID_DEVICE"},
    {Dx(706), "D3DERR_INITFAILED"},
    {Dx(710), "D3DERR_EXECUTE_CREATE_FAILED"},
    {Dx(711), "D3DERR_EXECUTE_DESTROY_FAILED"},
    {Dx(712), "D3DERR_EXECUTE_LOCK_FAILED"},
    {Dx(713), "D3DERR_EXECUTE_UNLOCK_FAILED"},
    {Dx(714), "D3DERR_EXECUTE_LOCKED"},
    {Dx(715), "D3DERR_EXECUTE_NOT_LOCKED"},
    {Dx(716), "D3DERR_EXECUTE_FAILED"},
    {Dx(717), "D3DERR_CLIPPED_FAILED"},
    {Dx(720), "D3DERR_TEXTURE_NO_SUPPORT"},
    {Dx(721), "D3DERR_TEXTURE_CREATE_FAILED"},
    {Dx(722), "D3DERR_TEXTURE_DESTROY_FAILED"},
    {Dx(723), "D3DERR_TEXTURE_LOCK_FAILED"},
    {Dx(724), "D3DERR_TEXTURE_UNLOCK_FAILED"},
    {Dx(725), "D3DERR_LOAD_FAILED"},
    {Dx(726), "D3DERR_SWAP_FAILED"},
    {Dx(727), "D3DERR_TEXTURE_LOCKED"},
    {Dx(728), "D3DERR_TEXTURE_NOT_LOCKED"},
    {Dx(729), "D3DERR_TEXTURE_GETSURF_FAILED"},
    {Dx(730), "D3DERR_MATRIX_CREATE_FAILED"},
    {Dx(731), "D3DERR_MATRIX_DESTROY_FAILED"},
    {Dx(732), "D3DERR_MATRIX_SETDATA_FAILED"},
    {Dx(733), "D3DERR_MAXTRIX_GETDATA_FAILED"},
    {Dx(734), "D3DERR_SETVIEWPORTDATA_FAILED"},
    {Dx(735), "D3DERR_INVALIDCURRENTVIEWPORT"},
    {Dx(736), "D3DERR_INVALIDPRIMITIVETYPE"},
    {Dx(737), "D3DERR_INVALIDVERTEXTYPE"},
    {Dx(738), "D3DERR_TEXTURE_BADSIZE"},
    {Dx(740), "D3DERR_MATERIAL_CREATE_FAILED"},
    {Dx(741), "D3DERR_MATERIAL_DESTROY_FAILED"},
    {Dx(742), "D3DERR_MATERIAL_SETDATA_FAILED"},
    {Dx(743), "D3DERR_MATERIAL_GETDATA_FAILED"},
    {Dx(744), "D3DERR_INVALIDPALETTE"},
    {Dx(745), "D3DERR_ZBUFF_NEEDS_SYSTEMMEMORY"},
    {Dx(746), "D3DERR_ZBUFF_NEEDS_VIDEOMEMORY"},
    {Dx(747), "D3DERR_SURFACENOTINVIDMEM"},
    {Dx(750), "D3DERR_LIGHT_SET_FAILED"},
    {Dx(751), "D3DERR_LIGHTHASVIEWPORT"},
    {Dx(752), "D3DERR_LIGHTNOTINTHISVIEWPORT"},
    {Dx(760), "D3DERR_SCENE_IN_SCENE"},
    {Dx(761), "D3DERR_SCENE_NOT_IN_SCENE"},
    {Dx(762), "D3DERR_SCENE_BEGIN_FAILED"},
    {Dx(763), "D3DERR_SCENE_END_FAILED"},
    {Dx(770), "D3DERR_INBEGIN"},
    {Dx(771), "D3DERR_NOTINBEGIN"},
    {Dx(772), "D3DERR_NOVIEWPORTS"},
    {Dx(773), "D3DERR_VIEWPORTDATANOTSET"},
    {Dx(774), "D3DERR_VIEWPORTHASNODEVICE"},
    {Dx(781), "D3DRMERR_BADOBJECT"},
    {Dx(782), "D3DRMERR_BADTYPE"},
    {Dx(783), "D3DRMERR_BADALLOC"},
    {Dx(784), "D3DRMERR_FACEUSED"},
    {Dx(785), "D3DRMERR_NOTFOUND"},
    {Dx(786), "D3DRMERR_NOTDONEYET"},
    {Dx(787), "D3DRMERR_FILENOTFOUND"},
    {Dx(788), "D3DRMERR_BADFILE"},
    {Dx(789), "D3DRMERR_BADDEVICE"},
    {Dx(790), "D3DRMERR_BADVALUE"},
    {Dx(791), "D3DRMERR_BADMAJORVERSION"},
    {Dx(792), "D3DRMERR_BADMINORVERSION"},
    {Dx(793), "D3DRMERR_UNABLETOEXECUTE"},
};

// The texts this module has logged with LogOnce.
std::set<std::string> g_logged;

// Opening with "wb" creates the file or cuts it to zero length, so closing it at once is enough. A
// failed open is ignored.
void TruncateFile(const char* name) {
  if (std::FILE* f = plat::OpenFile(name, "wb")) std::fclose(f);
}

}  // namespace

// Every construction empties the files again. The set behind LogOnce belongs to the module and not
// to the object, so it is not reset here.
CErrorLog::CErrorLog() {
  TruncateFile(kErrorFile);
  TruncateFile(kReportFile);
}

// Only memory is touched here; nothing reaches a file. Each text ends in a line feed, so ShowAll
// shows one error per line.
void CErrorLog::AddError(const std::string& text) {
  text_ += text;
  text_ += '\n';
}

// The collected text is not cleared, so a second call shows the same errors again together with
// those added since. An empty collection gets its own message without the icon.
void CErrorLog::ShowAll(HWND owner) const {
  if (text_.empty()) {
    plat::MessageBox(owner, "에러가 없습니다.", kCaption, MB_OK);
  } else {
    plat::MessageBox(owner, text_.c_str(), kCaption, MB_OK | kIconQuestion);
  }
}

void CErrorLog::ShowError(const std::string& text) {
  // The main window is the owner, so it takes no input until the box is closed, and this call does
  // not return before that.
  plat::MessageBox(plat::GetMainWindow(), text.c_str(), kCaption, MB_OK | MB_ICONERROR);
}

void CErrorLog::LogOnce(const std::string& text) {
  // The insert does two jobs: it remembers the text and tells whether it was new. Because this
  // happens before the file is opened, a text whose write fails is not tried again. Callers can
  // therefore report the same problem on every frame drawn and still leave one line in the file.
  if (!g_logged.insert(text).second) return;
  // The file is opened for appending and closed again for each text, so a line is handed over at
  // once and is not lost in a buffer if the program dies later.
  std::FILE* f = plat::OpenFile(kErrorFile, "a");
  if (f == nullptr) return;
  std::fprintf(f, "%s\n", text.c_str());
  std::fclose(f);
}

// Has to be called right after the failing call, because later system calls can replace the last
// error.
void CErrorLog::ShowLastError() { common::ShowAppMessage(plat::GetLastErrorText()); }

std::string CErrorLog::GetDxErrorText(std::int32_t code) {
  for (const DxName& entry : kDxNames) {
    // The codes have their top bit set and so arrive as negative numbers. The cast brings them
    // back to the unsigned form of the table: -2005532222 becomes 0x887601C2, which is
    // DDERR_SURFACELOST.
    if (entry.code == static_cast<std::uint32_t>(code)) return entry.name;
  }
  // Reached when no row matches. The code itself is not part of the text.
  return "알려지지 않은 에러입니다.";
}

void CErrorLog::CheckDxResult(std::int32_t code) {
  // Only zero counts as success. A positive code is treated as an error too, although such codes
  // can stand for success in the COM convention.
  if (code == 0) return;
  common::ShowAppMessage(GetDxErrorText(code));
  // This only posts the quit request with exit code 1. The function returns to its caller, which
  // goes on running until the message loop takes the request out.
  plat::PostQuitMessage(1);
}

// Each call adds a block to the end of the file: a heading with the length in decimal, then the
// bytes. A length of 0 writes the heading alone and does not read from the pointer.
void CErrorLog::DumpPacket(const BYTE* bytes, std::size_t length) {
  std::FILE* f = plat::OpenFile(kReportFile, "a");
  if (f == nullptr) return;
  std::fprintf(f, "\n [%zu] \n", length);
  for (std::size_t i = 0; i < length; ++i) {
    // No leading zeros are written, so byte 0x0A appears as "a" and the columns do not line up.
    std::fprintf(f, "%x ", bytes[i]);
    // Testing i + 1 puts the break after the 50th byte (i = 49) and not after the first. 120 bytes
    // make lines of 50, 50 and 20, the last without a line feed.
    if ((i + 1) % kDumpBytesPerLine == 0) std::fputc('\n', f);
  }
  std::fclose(f);
}
