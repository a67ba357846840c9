/*
 * Holds compile-time strings that name the widgets, menus and actions, grouped by the window or
 * form they belong to. Each value is its constant's name without the leading k and with a small
 * first letter. PhoneListEditor passes them through QLatin1String, so they must stay within
 * Latin-1. Being inline, each constant is one object shared by the files that include this header.
 * Two parts of one window need different values, because findChild returns a single match.
 */
#pragma once

// The object names of the windows' parts, in one place: tests find the parts by them, and
// accessibility tools may show them. Screen readers announce the accessible names, not these.

namespace quorvane::ObjectNames {

// The main window.
inline constexpr char kMainPage[] = "mainPage";
inline constexpr char kSetConfigButton[] = "setConfigButton";
inline constexpr char kStopButton[] = "stopButton";
inline constexpr char kConfigModeButton[] = "configModeButton";
inline constexpr char kEnglishButton[] = "englishButton";
inline constexpr char kChineseButton[] = "chineseButton";
inline constexpr char kLogoLabel[] = "logoLabel";
inline constexpr char kLabelConfigModeHint[] = "labelConfigModeHint";
inline constexpr char kLabelDeviceAddress[] = "labelDeviceAddress";
inline constexpr char kLanguageGroup[] = "languageGroup";
inline constexpr char kSeveralDevicesCheck[] = "severalDevicesCheck";
inline constexpr char kNewWorkSheetAction[] = "newWorkSheetAction";
inline constexpr char kOpenWorkSheetAction[] = "openWorkSheetAction";
inline constexpr char kSkipRowAction[] = "skipRowAction";
inline constexpr char kStartAtRowAction[] = "startAtRowAction";
inline constexpr char kCloseWorkSheetAction[] = "closeWorkSheetAction";
inline constexpr char kNewJobAction[] = "newJobAction";
inline constexpr char kSessionLogAction[] = "sessionLogAction";
inline constexpr char kSaveReportAction[] = "saveReportAction";
inline constexpr char kOpenRecentMenu[] = "openRecentMenu";
inline constexpr char kClearRecentAction[] = "clearRecentAction";
inline constexpr char kUserGuideAction[] = "userGuideAction";
inline constexpr char kTimeRow[] = "timeRow";

// The settings form: the time row and the network group.
inline constexpr char kLabelTimeZone[] = "labelTimeZone";
inline constexpr char kTimeZoneBox[] = "timeZoneBox";
inline constexpr char kLabelScreenOff[] = "labelScreenOff";
inline constexpr char kScreenOffEdit[] = "screenOffEdit";
inline constexpr char kLabelSeconds[] = "labelSeconds";
inline constexpr char kNetworkGroup[] = "networkGroup";
inline constexpr char kLabelAddressMode[] = "labelAddressMode";
inline constexpr char kAddressModeBox[] = "addressModeBox";
inline constexpr char kLabelIp[] = "labelIp";
inline constexpr char kIpField[] = "ipField";
inline constexpr char kLabelSubnet[] = "labelSubnet";
inline constexpr char kPrefixBox[] = "prefixBox";
inline constexpr char kCidrButton[] = "cidrButton";
inline constexpr char kLabelGateway[] = "labelGateway";
inline constexpr char kGatewayField[] = "gatewayField";

// The phone-list editor and the Load multiple dialog.
inline constexpr char kPhoneGroup[] = "phoneGroup";
inline constexpr char kPhoneList[] = "phoneList";
// PhoneListEditor gives this label, the row-number label and the phone label their names in
// newLabel, as it creates them. Its group box, list, inputs and buttons get theirs from a table in
// the constructor, so a new input there needs a row in that table too.
inline constexpr char kLabelPhoneCount[] = "labelPhoneCount";
inline constexpr char kPhoneCountBox[] = "phoneCountBox";
// setLocked disables this button together with the count box and the Set button; the list stays
// usable.
inline constexpr char kLoadNumbersButton[] = "loadNumbersButton";
inline constexpr char kLabelRowNo[] = "labelRowNo";
// Read-only in the editor: it follows the chosen row or count, so a test changes it by choosing
// one of those, not by typing.
inline constexpr char kRowNumberEdit[] = "rowNumberEdit";
inline constexpr char kLabelPhone[] = "labelPhone";
inline constexpr char kPhoneEdit[] = "phoneEdit";
// The editor's own Set button, which checks one number and writes it to the row shown. The
// dialog's button has a separate name below, so the two are not confused.
inline constexpr char kSetPhoneButton[] = "setPhoneButton";
inline constexpr char kLabelPaste[] = "labelPaste";
inline constexpr char kPastedNumbersEdit[] = "pastedNumbersEdit";
inline constexpr char kSetNumbersButton[] = "setNumbersButton";
inline constexpr char kStatusArea[] = "statusArea";

// The status line, the session log window and the About box.
inline constexpr char kStatusLine[] = "statusLine";
inline constexpr char kSessionLogWindow[] = "sessionLogWindow";
inline constexpr char kAboutIconLabel[] = "aboutIconLabel";
inline constexpr char kOkButton[] = "okButton";

} // namespace quorvane::ObjectNames
