; Tavorin-Setup-<version>.exe: one installer for 32-bit and 64-bit Windows. It puts the programs that fit the running
; Windows into Program Files\Tavorin, the screen saver into the system folder, and the folder into the registry
; value the screen saver's launcher reads. Made by installer/CMakeLists.txt:
;   makensis -DVERSION=5.9.0 -DVERSION_QUAD=5.9.0.0 -DREL64=<64-bit release folder> -DREL32=<32-bit release folder>
;            -DRESOURCES=<the tree's resources folder> -DOUTFILE=<installer> tavorin.nsi
; Command line: /S silent, /D=<folder> (last, unquoted), /STARTUP ticks "start with Windows".
; The uninstaller: /S silent, /REMOVESETTINGS also removes the user's settings.

Unicode true
ManifestSupportedOS all
ManifestDPIAware true
; It writes the machine's registry and the system folder.
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define PRODUCT "Tavorin"
!define PUBLISHER "Qelvor"
; The launcher reads "Directory" here (64-bit view on 64-bit Windows).
!define APPKEY "Software\Qelvor\Tavorin"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavorin"
; The shortcut through which Explorer starts the clock at the end, with its welcome; gone once the clock is up.
!define FIRSTSTART "Tavorin first start.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion ${VERSION_QUAD}
VIFileVersion ${VERSION_QUAD}
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 FileDescription "Tavorin Setup"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 LegalCopyright "Qelvor"

!define MUI_ICON "${RESOURCES}/tavorin/clock-active.ico"
!define MUI_UNICON "${RESOURCES}/tavorin/clock-active.ico"
; Drawn by tools/make-installer-picture.sh.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${RESOURCES}/installer-wizard.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${RESOURCES}/installer-wizard.bmp"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TITLE "Welcome to Tavorin ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Setup will install Tavorin on this computer:$\r$\n$\r$\n\
  - Tavorin, the desktop clock with reminders, music and the automatic shut-down,$\r$\n\
  - Tavorin Maker, the editor of clock styles,$\r$\n\
  - the Quillabee screen saver and its garden of flowers.$\r$\n$\r$\n\
  A running clock is asked to save its settings and close first. Your settings and clock styles are kept.$\r$\n$\r$\n\
  Click Next to continue."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Tavorin now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartClock
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
; The last page says what was removed beyond the programs and what is left for the next start of Windows.
Var UnSettingsRemoved
Var UnHeld
Var UnFinishText
!define MUI_PAGE_CUSTOMFUNCTION_PRE un.FinishPre
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_FINISHPAGE_TEXT "$UnFinishText"
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"

; The programs of one Windows target: the installer takes the folder that fits the running Windows.
!macro PutPrograms REL
  !insertmacro PutFile "${REL}/Tavorin.exe" "Tavorin.exe"
  !insertmacro PutFile "${REL}/TavorinMaker.exe" "TavorinMaker.exe"
  !insertmacro PutFile "${REL}/Quillabee.scr" "Quillabee.scr"
  !insertmacro PutFile "${REL}/Jorbek.dll" "Jorbek.dll"
!macroend

; Puts one file into $OUTDIR under NAME. A program that is still ending holds its file for a moment (the clock has
; released its mutex but not yet left memory): it gets up to 15 s; a file held for longer (a hook library still
; mapped into other programs) is moved aside, which Windows allows for a loaded program, and removed at the next
; start of Windows.
!macro PutFile SOURCE NAME
  Push "${NAME}"
  Call ClearWay
  File "/oname=${NAME}" "${SOURCE}"
!macroend

; $0..$2 are saved around the work of the functions below.
Function ClearWay
  Exch $0
  Push $1
  Push $2
  StrCpy $1 0
  ${DoWhile} ${FileExists} "$OUTDIR\$0"
    Delete "$OUTDIR\$0"
    ${IfNot} ${FileExists} "$OUTDIR\$0"
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 >= 60
      GetTempFileName $2 "$OUTDIR"
      Delete $2
      Rename "$OUTDIR\$0" $2
      Delete /REBOOTOK $2
      DetailPrint "$OUTDIR\$0 is in use: moved aside, to be removed when Windows starts again"
      ${Break}
    ${EndIf}
    Sleep 250
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; A running clock (of any folder: only one runs at a time) saves its settings and ends; Tavorin.exe /QUIT returns
; once it has. The new program is used, so this works whatever state an earlier installation is in.
Function QuitRunningClock
  InitPluginsDir
  SetOutPath "$PLUGINSDIR\quit"
  ${If} ${RunningX64}
    File "${REL64}/Tavorin.exe"
    File "${REL64}/Jorbek.dll"
  ${Else}
    File "${REL32}/Tavorin.exe"
    File "${REL32}/Jorbek.dll"
  ${EndIf}
  ExecWait '"$PLUGINSDIR\quit\Tavorin.exe" /QUIT'
  SetOutPath "$PLUGINSDIR"
  Delete "$PLUGINSDIR\quit\Tavorin.exe"
  Delete "$PLUGINSDIR\quit\Jorbek.dll"
  RMDir "$PLUGINSDIR\quit"
FunctionEnd

; Setup runs as administrator, and so would a clock it started itself: the clock's mutex and shared block would then
; be closed to the user's own programs (a later start would not find it, the hook library could not record input).
; Explorer, which runs as the logged-on user, starts it instead, through a shortcut that carries "/FIRSTTIME" (the
; clock greets with its About box). The shortcut goes once the clock is up, or after 10 s.
Function StartClock
  CreateShortcut "$INSTDIR\${FIRSTSTART}" "$INSTDIR\Tavorin.exe" "/FIRSTTIME" "$INSTDIR\Tavorin.exe" 0
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${FIRSTSTART}"'
  HideWindow
  StrCpy $0 0
  ${Do}
    Sleep 250
    FindWindow $1 "TMainForm"
    ${If} $1 != 0
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
  ${LoopWhile} $0 < 40
  Delete "$INSTDIR\${FIRSTSTART}"
FunctionEnd

Section "Tavorin, Tavorin Maker and the screen saver" SecMain
  SectionIn RO
  Call QuitRunningClock

  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    !insertmacro PutPrograms "${REL64}"
  ${Else}
    !insertmacro PutPrograms "${REL32}"
  ${EndIf}

  ; Windows lists the savers of its own system folder; a 32-bit installer on 64-bit Windows reaches the real one
  ; only with the file-system redirection off.
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    SetOutPath "$SYSDIR"
    !insertmacro PutFile "${REL64}/Quillabee.scr" "Quillabee.scr"
    ${EnableX64FSRedirection}
  ${Else}
    SetOutPath "$SYSDIR"
    !insertmacro PutFile "${REL32}/Quillabee.scr" "Quillabee.scr"
  ${EndIf}

  WriteRegStr HKLM "${APPKEY}" "Directory" "$INSTDIR"

  ; Shortcuts start in the program's folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Tavorin.lnk" "$INSTDIR\Tavorin.exe" "" "$INSTDIR\Tavorin.exe" 0 \
    SW_SHOWNORMAL "" "The desktop clock"
  CreateShortcut "$SMPROGRAMS\Tavorin Maker.lnk" "$INSTDIR\TavorinMaker.exe" "" "$INSTDIR\TavorinMaker.exe" 0 \
    SW_SHOWNORMAL "" "The editor of clock styles"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION_QUAD}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\Tavorin.exe,0"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section /o "Start Tavorin with Windows" SecStartup
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMSTARTUP\Tavorin.lnk" "$INSTDIR\Tavorin.exe" "" "$INSTDIR\Tavorin.exe" 0
SectionEnd

Section "-Last"
  ; Unticked at an upgrade: the earlier choice goes too.
  ${IfNot} ${SectionIsSelected} ${SecStartup}
    Delete "$SMSTARTUP\Tavorin.lnk"
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" $0
SectionEnd

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  SetShellVarContext all
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP "Tavorin Setup needs administrator rights: it writes to the system folder and to the computer's registry." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  ; /D= sets the folder before this runs; else an earlier installation's folder, else Program Files of the target.
  ${If} $INSTDIR == ""
    ReadRegStr $0 HKLM "${APPKEY}" "Directory"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${ElseIf} ${RunningX64}
      StrCpy $INSTDIR "$PROGRAMFILES64\Tavorin"
    ${Else}
      StrCpy $INSTDIR "$PROGRAMFILES\Tavorin"
    ${EndIf}
  ${EndIf}
  ; An upgrade keeps the choice of starting with Windows.
  ${If} ${FileExists} "$SMSTARTUP\Tavorin.lnk"
    !insertmacro SelectSection ${SecStartup}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/STARTUP" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecStartup}
  ${EndIf}
FunctionEnd

; ---- Uninstaller ----

Section "un.Tavorin, Tavorin Maker and the screen saver" UnSecMain
  SectionIn RO
  ; The installed clock saves its settings and ends, as at an upgrade.
  ${If} ${FileExists} "$INSTDIR\Tavorin.exe"
    ExecWait '"$INSTDIR\Tavorin.exe" /QUIT'
  ${EndIf}

  Push "$INSTDIR\Tavorin.exe"
  Call un.RemoveFile
  Push "$INSTDIR\TavorinMaker.exe"
  Call un.RemoveFile
  Push "$INSTDIR\Quillabee.scr"
  Call un.RemoveFile
  Push "$INSTDIR\Jorbek.dll"
  Call un.RemoveFile
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    Push "$SYSDIR\Quillabee.scr"
    Call un.RemoveFile
    ${EnableX64FSRedirection}
  ${Else}
    Push "$SYSDIR\Quillabee.scr"
    Call un.RemoveFile
  ${EndIf}

  Delete "$INSTDIR\${FIRSTSTART}"
  Delete "$SMPROGRAMS\Tavorin.lnk"
  Delete "$SMPROGRAMS\Tavorin Maker.lnk"
  Delete "$SMSTARTUP\Tavorin.lnk"

  DeleteRegValue HKLM "${APPKEY}" "Directory"
  DeleteRegKey /ifempty HKLM "${APPKEY}"
  DeleteRegKey /ifempty HKLM "Software\Qelvor"
SectionEnd

; The settings file and the per-user values of the clock; clock styles are the user's files wherever they were saved.
; They are those of the account the uninstaller runs as (an administrator's, when another account approved it), so
; the last page names the account and the places.
Section /o "un.Also remove my settings" UnSecSettings
  SetShellVarContext current
  Delete "$APPDATA\Tavorin\tavorin.cfg"
  Delete "$APPDATA\Tavorin\tavorin.cfg.tmp"
  Delete "$APPDATA\Tavorin\tavorin.cfg.bad"
  RMDir "$APPDATA\Tavorin"
  DeleteRegKey HKCU "Software\Qelvor\Tavorin"
  DeleteRegKey /ifempty HKCU "Software\Qelvor"
  UserInfo::GetName
  Pop $0
  StrCpy $UnSettingsRemoved "The settings of the Windows account $0 were removed:"
  StrCpy $UnSettingsRemoved "$UnSettingsRemoved$\r$\n$APPDATA\Tavorin$\r$\nHKEY_CURRENT_USER\Software\Qelvor\Tavorin"
  SetShellVarContext all
SectionEnd

; Last, so a caller that waits for the entry and the folder to go sees the whole work done.
Section "-un.Last"
  DeleteRegKey HKLM "${UNINSTKEY}"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: whatever the user put there stays.
  RMDir /REBOOTOK "$INSTDIR"
SectionEnd

; Removes a file; one still held by a program that is ending gets up to 15 s, then goes at the next start of Windows
; (a hook library stays mapped into the programs that received input while the clock ran); the last page names it.
Function un.RemoveFile
  Exch $0
  Push $1
  StrCpy $1 0
  ${DoWhile} ${FileExists} $0
    Delete $0
    IntOp $1 $1 + 1
    ${If} $1 >= 60
      Delete /REBOOTOK $0
      StrCpy $UnHeld "$UnHeld$\r$\n$0"
      ${Break}
    ${EndIf}
    ${If} ${FileExists} $0
      Sleep 250
    ${EndIf}
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd

Function un.FinishPre
  StrCpy $UnFinishText "Tavorin has been removed from this computer."
  ${If} $UnHeld != ""
    StrCpy $UnFinishText "$UnFinishText$\r$\n$\r$\nIn use by other programs, removed when Windows starts again:"
    StrCpy $UnFinishText "$UnFinishText$UnHeld"
  ${EndIf}
  ${If} $UnSettingsRemoved != ""
    StrCpy $UnFinishText "$UnFinishText$\r$\n$\r$\n$UnSettingsRemoved"
  ${EndIf}
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  SetShellVarContext all
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
