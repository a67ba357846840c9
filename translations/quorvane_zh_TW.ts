<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>FileErrorText</name>
    <message>
        <source>It is %1, not a regular file. Nothing was written to it.</source>
        <translation>這是「%1」，不是一般檔案，未寫入任何內容。</translation>
    </message>
    <message>
        <source>It is %1, not a regular file.</source>
        <translation>這是「%1」，不是一般檔案。</translation>
    </message>
    <message>
        <source>%1</source>
        <extracomment>The system&apos;s reason (%1), on a line of its own: English gives it alone, Chinese after 原因：.</extracomment>
        <translation>原因：%1</translation>
    </message>
    <message>
        <source>The file that was there is unchanged.</source>
        <translation>原有的檔案未變更。</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>符號連結</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>具名管道 (FIFO)</translation>
    </message>
    <message>
        <source>a device (a special file of the system)</source>
        <translation>系統的特殊檔案</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>通訊端（socket）</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>其他類型的項目</translation>
    </message>
</context>
<context>
    <name>HelpTexts</name>
    <message>
        <source>This tool needs set device to CFG mode first.</source>
        <translation>該工具需要先將設備設置為CFG模式</translation>
    </message>
    <message>
        <source>Press CFG button and hold on, then press reset once.</source>
        <translation>按住CFG按鈕不放，然後按一次RESET</translation>
    </message>
    <message>
        <source>Hold CFG button until MODE led blinking then release CFG button.</source>
        <translation>按住CFG按鈕，直到MODE指示燈閃爍，然後放開CFG按鈕</translation>
    </message>
    <message>
        <source>After config, a message box will pop - up.</source>
        <translation>配置後，將彈出一個消息框</translation>
    </message>
    <message>
        <source>The MODE led will be changed to solid on after EEPROM written.</source>
        <translation>EEPROM寫入後，MODE指示燈將變為常亮</translation>
    </message>
    <message>
        <source>Please press reset button to start device.</source>
        <translation>請按RESET按鈕啟動設備</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>&amp;Save</source>
        <translation>儲存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Save</source>
        <translation>不儲存(&amp;D)</translation>
    </message>
</context>
<context>
    <name>NewWorkSheet</name>
    <message>
        <source>work-sheet.csv</source>
        <translation>設備設定表.csv</translation>
    </message>
    <message>
        <source>Shop 1</source>
        <translation>分店 1</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>無法儲存 %1：
%2</translation>
    </message>
    <message>
        <source>The new work sheet %1 is saved, with a column for each setting and one example row.
Open it now?</source>
        <translation>新的設備設定表 %1 已儲存，每個設定各占一欄，並附一列範例。
要現在開啟嗎？</translation>
    </message>
    <message>
        <source>No program opened %1. Open it in Excel or another spreadsheet and save it as &quot;CSV UTF-8&quot;.
It is the file %2.</source>
        <translation>沒有程式開啟 %1。請用 Excel 或其他試算表開啟，並另存為「CSV UTF-8」。
檔案位置：%2</translation>
    </message>
</context>
<context>
    <name>PhoneLines</name>
    <message>
        <source>Line %1 is longer than %2 characters:
&quot;%3&quot;
Nothing was loaded.</source>
        <translation>第 %1 行超過 %2 個字元：
「%3」
未載入任何號碼。</translation>
    </message>
    <message>
        <source>Line %1 holds the character &quot;%2&quot;, which cannot be sent to the device:
&quot;%3&quot;
Nothing was loaded.</source>
        <translation>第 %1 行含有無法傳送到設備的字元「%2」（電話號碼只能使用半形字元）：
「%3」
未載入任何號碼。</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be sent to the device: a phone number may hold only half-width (ASCII) characters, such as digits, spaces, +, * and #.</source>
        <translation>字元「%1」無法傳送到設備。電話號碼只能使用半形字元，例如數字、空格、+、*、#；請確認不是以全形輸入。</translation>
    </message>
    <message>
        <source>The text holds %1 phone numbers; the list has room for %2.
Nothing was loaded.</source>
        <translation>貼上的內容有 %1 個電話號碼，但清單只能容納 %2 個。
未載入任何號碼。</translation>
    </message>
</context>
<context>
    <name>SettingsFileText</name>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true 或 false</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>數字</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>字串</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>陣列</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>物件</translation>
    </message>
    <message>
        <source>a value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>整數</translation>
    </message>
    <message>
        <source>an array of strings</source>
        <translation>字串陣列</translation>
    </message>
    <message>
        <source>the number 1</source>
        <translation>數字 1</translation>
    </message>
    <message>
        <source>a string such as &quot;192.168.1.10&quot;</source>
        <translation>字串，例如 &quot;192.168.1.10&quot;</translation>
    </message>
    <message>
        <source>a string such as &quot;+08:00&quot;</source>
        <translation>字串，例如 &quot;+08:00&quot;</translation>
    </message>
    <message>
        <source>an object such as {&quot;mode&quot;: &quot;dhcp&quot;}</source>
        <translation>物件，例如 {&quot;mode&quot;: &quot;dhcp&quot;}</translation>
    </message>
    <message>
        <source>the string &quot;static&quot; or &quot;dhcp&quot;</source>
        <translation>字串 &quot;static&quot; 或 &quot;dhcp&quot;</translation>
    </message>
    <message>
        <source>the closing &apos;}&apos;</source>
        <translation>結尾的 &apos;}&apos;</translation>
    </message>
    <message>
        <source>the closing &apos;]&apos;</source>
        <translation>結尾的 &apos;]&apos;</translation>
    </message>
    <message>
        <source>the value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>a quoted key or &apos;}&apos;</source>
        <translation>加上引號的鍵或 &apos;}&apos;</translation>
    </message>
    <message>
        <source>a quoted key after &apos;,&apos;</source>
        <translation>&apos;,&apos; 之後加上引號的鍵</translation>
    </message>
    <message>
        <source>a digit</source>
        <translation>數字</translation>
    </message>
    <message>
        <source>a digit after &apos;.&apos;</source>
        <translation>&apos;.&apos; 之後的數字</translation>
    </message>
    <message>
        <source>a digit in the exponent</source>
        <translation>指數部分的數字</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>第 %1 行第 %2 個字元：%3</translation>
    </message>
    <message>
        <source>not valid UTF-8 (save the file as UTF-8)</source>
        <translation>不是有效的 UTF-8（請將檔案另存為 UTF-8）</translation>
    </message>
    <message>
        <source>unexpected text after %1</source>
        <translation>%1 之後有多餘的文字</translation>
    </message>
    <message>
        <source>unexpected end of the file, expected %1</source>
        <translation>檔案提前結束，此處應為「%1」</translation>
    </message>
    <message>
        <source>expected %1</source>
        <translation>此處應為「%1」</translation>
    </message>
    <message>
        <source>nested more than %1 levels deep</source>
        <translation>巢狀超過 %1 層</translation>
    </message>
    <message>
        <source>string without its closing &apos;&quot;&apos;</source>
        <translation>字串缺少結尾的 &apos;&quot;&apos;</translation>
    </message>
    <message>
        <source>control character or line break inside a string (missing &apos;&quot;&apos;?)</source>
        <translation>字串中有控制字元或換行（是否少了 &apos;&quot;&apos;？）</translation>
    </message>
    <message>
        <source>invalid escape in a string (use %1)</source>
        <translation>字串中的跳脫字元無效（請使用 %1）</translation>
    </message>
    <message>
        <source>invalid \u escape (four hex digits must follow)</source>
        <translation>\u 跳脫無效（後面必須是四個十六進位數字）</translation>
    </message>
    <message>
        <source>unpaired surrogate in a \u escape</source>
        <translation>\u 跳脫中有未成對的代理字元</translation>
    </message>
    <message>
        <source>invalid number: no leading zeros</source>
        <translation>數字無效，不可有前導零</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>檔案沒有內容</translation>
    </message>
    <message>
        <source>the file is larger than %1 KiB</source>
        <translation>檔案大於 %1 KiB</translation>
    </message>
    <message>
        <source>the file is %1 bytes; a settings file may be at most %2 bytes (64 KiB)</source>
        <translation>檔案有 %1 位元組，設定檔最多只能有 %2 位元組（64 KiB）</translation>
    </message>
    <message>
        <source>the file must hold one JSON object {...}, not %1</source>
        <translation>檔案必須是一個 JSON 物件 {...}，而不是「%1」</translation>
    </message>
    <message>
        <source>quorvane: missing (is this a Quorvane settings file?)</source>
        <translation>缺少 quorvane（這是 Quorvane 設定檔嗎？）</translation>
    </message>
    <message>
        <source>quorvane: version %1 is not supported; this program reads version %2</source>
        <translation>不支援 quorvane 版本 %1，本程式讀取的是版本 %2</translation>
    </message>
    <message>
        <source>phones[%1]: must be exactly %2 printable ASCII characters (pad short numbers with spaces)</source>
        <translation>phones[%1] 必須剛好是 %2 個可列印的半形字元（號碼較短時請以空格補足）</translation>
    </message>
    <message>
        <source>phones: %1 numbers, at most %2 are allowed</source>
        <translation>phones 有 %1 個號碼，最多只能有 %2 個</translation>
    </message>
    <message>
        <source>network.mode: %1 must be &quot;static&quot; or &quot;dhcp&quot;</source>
        <translation>network.mode 的 %1 必須是 &quot;static&quot; 或 &quot;dhcp&quot;</translation>
    </message>
    <message>
        <source>timeZone: %1 is not one of the offsets the window offers (whole hours from %2 to %3, or %4)</source>
        <translation>timeZone 的 %1 不是視窗提供的時區之一（%2 到 %3 的整點，或 %4）</translation>
    </message>
    <message>
        <source>timeZone: %1 must be written +HH:MM or -HH:MM, such as &quot;+08:00&quot;</source>
        <translation>timeZone 的 %1 必須寫成 +HH:MM 或 -HH:MM，例如 &quot;+08:00&quot;</translation>
    </message>
    <message>
        <source>%1: must be %2, not %3</source>
        <translation>%1 必須是「%2」，而不是「%3」</translation>
    </message>
    <message>
        <source>%1: %2 is out of range %3..%4</source>
        <translation>%1 的 %2 超出範圍 %3..%4</translation>
    </message>
    <message>
        <source>%1: %2 must be a whole number written with digits only (no fraction or exponent)</source>
        <translation>%1 的 %2 必須是只用數字寫成的整數（不可有小數或指數）</translation>
    </message>
    <message>
        <source>%1: %2 must be four numbers 0..255 joined by dots, without leading zeros</source>
        <translation>%1 的 %2 必須是以點分隔的四個 0..255 數字，且不可有前導零</translation>
    </message>
    <message>
        <source>%1: appears more than once</source>
        <translation>%1 重複出現</translation>
    </message>
    <message>
        <source>%1: missing</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>%1: unknown key</source>
        <translation>%1 是不明的鍵</translation>
    </message>
    <message>
        <source>%1: not allowed with mode &quot;dhcp&quot;</source>
        <translation>mode 為 &quot;dhcp&quot; 時不可使用 %1</translation>
    </message>
</context>
<context>
    <name>SettingsRefusal</name>
    <message>
        <source>IP: %1 is not an address a device can have. Choose an address of the device&apos;s network, such as 192.168.1.10.</source>
        <translation>IP：%1 不是設備可以使用的位址。請選擇設備網路中的位址，例如 192.168.1.10。</translation>
    </message>
    <message>
        <source>IP: %1 is the network address of %2. Choose a host address for the device.</source>
        <translation>IP：%1 是 %2 的網路位址。請為設備選擇一個主機位址。</translation>
    </message>
    <message>
        <source>IP: %1 is the broadcast address of %2. Choose a host address for the device.</source>
        <translation>IP：%1 是 %2 的廣播位址。請為設備選擇一個主機位址。</translation>
    </message>
    <message>
        <source>IP: %1 is the gateway&apos;s address. Give the device an address of its own.</source>
        <translation>IP：%1 是閘道的位址。請給設備一個自己的位址。</translation>
    </message>
    <message>
        <source>Gateway: %1 is not an address a router can have. Enter the router&apos;s address, or 0.0.0.0 for none.</source>
        <translation>Gateway：%1 不是路由器可以使用的位址。請輸入路由器的位址，沒有路由器時請輸入 0.0.0.0。</translation>
    </message>
    <message>
        <source>Gateway: %1 is not in the device&apos;s subnet %2. Enter the router&apos;s address in that subnet, or 0.0.0.0 for none.</source>
        <translation>Gateway：%1 不在設備的子網路 %2 中。請輸入該子網路中路由器的位址，沒有路由器時請輸入 0.0.0.0。</translation>
    </message>
    <message>
        <source>Gateway: %1 is the network address of %2. Enter the router&apos;s address, or 0.0.0.0 for none.</source>
        <translation>Gateway：%1 是 %2 的網路位址。請輸入路由器的位址，沒有路由器時請輸入 0.0.0.0。</translation>
    </message>
    <message>
        <source>Gateway: %1 is the broadcast address of %2. Enter the router&apos;s address, or 0.0.0.0 for none.</source>
        <translation>Gateway：%1 是 %2 的廣播位址。請輸入路由器的位址，沒有路由器時請輸入 0.0.0.0。</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>&amp;About Quorvane...</source>
        <translation>關於 Quorvane(&amp;A)…</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>The bound address is already in use</source>
        <translation>此連接埠已被其他程式使用</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>沒有存取權限</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>找不到檔案或資料夾</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>檔案系統為唯讀</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>磁碟空間不足</translation>
    </message>
</context>
<context>
    <name>WaitStatus</name>
    <message>
        <source>Ready.</source>
        <translation>就緒。</translation>
    </message>
    <message>
        <source>Ready. Settings opened from %1.</source>
        <translation>就緒。已開啟設定檔 %1。</translation>
    </message>
    <message>
        <source>Ready. Settings saved to %1.</source>
        <translation>就緒。設定已儲存到 %1。</translation>
    </message>
    <message>
        <source>Waiting for the device on UDP port %1</source>
        <translation>正在 UDP 連接埠 %1 等待設備</translation>
    </message>
    <message>
        <source>Waiting for the next device on UDP port %1</source>
        <translation>正在 UDP 連接埠 %1 等待下一台設備</translation>
    </message>
    <message>
        <source>1 device configured</source>
        <translation>已設定 1 台設備</translation>
    </message>
    <message>
        <source>%1 devices configured</source>
        <translation>已設定 %1 台設備</translation>
    </message>
    <message>
        <source>This PC: %1</source>
        <translation>本機：%1</translation>
    </message>
    <message>
        <source>no network connection</source>
        <translation>沒有網路連線</translation>
    </message>
    <message>
        <source>1 other datagram ignored</source>
        <translation>已忽略 1 個無關的封包</translation>
    </message>
    <message>
        <source>%1 other datagrams ignored</source>
        <translation>已忽略 %1 個無關的封包</translation>
    </message>
    <message>
        <source>1 announcement too close to the previous device ignored</source>
        <translation>已忽略 1 個與上一台設備間隔過短的通告封包</translation>
    </message>
    <message>
        <source>%1 announcements too close together ignored</source>
        <translation>已忽略 %1 個間隔過短的通告封包</translation>
    </message>
    <message>
        <source>%1 was configured %2 s ago; waiting for another device</source>
        <translation>設備 %1 已於 %2 秒前完成設定，正在等待其他設備</translation>
    </message>
    <message>
        <source>No announcement yet. Check that the device is in Config mode, that it is on the same network as one of the addresses above, and that the firewall lets UDP port %1 in</source>
        <translation>尚未偵測到設備。請確認設備已進入設定模式、與上列任一位址位於同一網路，且防火牆已開放 UDP 連接埠 %1</translation>
    </message>
    <message>
        <source> (%1).</source>
        <translation>（%1）。</translation>
    </message>
    <message>
        <source> (Windows Defender Firewall: allow Quorvane on private networks, with the scope &quot;Local subnet&quot;).</source>
        <translation>（在 Windows Defender 防火牆中允許 Quorvane 通過「私人」網路，範圍設為「本機子網路」）。</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
    <message>
        <source>Configured the device at %1 (via %2, this PC %3/%4) at %5.</source>
        <translation>已於 %5 完成設備 %1 的設定（介面 %2，本機 %3/%4）。</translation>
    </message>
    <message>
        <source>Configured the device at %1 at %2.</source>
        <translation>已於 %2 完成設備 %1 的設定。</translation>
    </message>
    <message>
        <source>The device at %1 is not on this PC&apos;s networks; if it does not take the settings, give this PC an address in the device&apos;s network.</source>
        <translation>設備 %1 與本機不在同一網路；如果設備沒有套用設定，請將本機的 IP 位址改為與設備同一網路的位址。</translation>
    </message>
    <message>
        <source>Could not wait on UDP port %1: %2.</source>
        <translation>無法在 UDP 連接埠 %1 等待設備。
原因：%2。</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>The waiting headline (%1) and the time waited so far (%2, m:ss).</extracomment>
        <translation>%1（已等待 %2）</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The waiting headline (%1) and how many devices were configured (%2).</extracomment>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>已停止。</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>已停止：%1</translation>
    </message>
    <message>
        <source>Session log saved to %1.</source>
        <translation>工作記錄已儲存到 %1。</translation>
    </message>
    <message>
        <source>Settings opened from %1.</source>
        <translation>已開啟設定檔 %1。</translation>
    </message>
    <message>
        <source>Settings saved to %1.</source>
        <translation>設定已儲存到 %1。</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between two of this PC&apos;s addresses in &quot;This PC: %1&quot;.</extracomment>
        <translation>、</translation>
    </message>
    <message>
        <source>Ready. Work sheet opened from %1.</source>
        <translation>就緒。已開啟設備設定表 %1。</translation>
    </message>
    <message>
        <source>Every row of the work sheet %1 is done.</source>
        <translation>設備設定表 %1 的每一列都已完成。</translation>
    </message>
    <message>
        <source>Report saved to %1.</source>
        <translation>報表已儲存到 %1。</translation>
    </message>
    <message>
        <source>A device at %1 announced; confirming its hardware address before it is answered (up to 10 s)</source>
        <translation>偵測到位於 %1 的設備；正在確認其實體位址 (MAC)，確認後才回應（最多 10 秒）</translation>
    </message>
    <message>
        <source>Next: row %1 (%2 of %3) — %4</source>
        <extracomment>The work sheet&apos;s row the next device gets, as the spreadsheet numbers it (%1, the header is row 1), which of the sheet&apos;s rows it is (%2) of how many (%3), and its label (%4).</extracomment>
        <translation>下一列：第 %1 列（第 %2 筆，共 %3 筆）——%4</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>One of this PC&apos;s addresses (%1) and its network adapter (%2), in &quot;This PC: %1&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>WorkSheetText</name>
    <message>
        <source>%1 is not an address a device can have (0.x.x.x, 127.x.x.x and 224.0.0.0 and above are not).</source>
        <translation>%1 不是設備可以使用的位址（0.x.x.x、127.x.x.x 及 224.0.0.0 以上的位址皆不可使用）。</translation>
    </message>
    <message>
        <source>%1 is the network address of %2, not an address for a device.</source>
        <translation>%1 是 %2 的網路位址，不能給設備使用。</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of %2, not an address for a device.</source>
        <translation>%1 是 %2 的廣播位址，不能給設備使用。</translation>
    </message>
    <message>
        <source>%1 is the gateway&apos;s address.</source>
        <translation>%1 是閘道的位址。</translation>
    </message>
    <message>
        <source>%1 is not an address a router can have; leave the cell empty or write 0.0.0.0 for none.</source>
        <translation>%1 不是路由器可以使用的位址；沒有路由器時，請讓這一格空白或填入 0.0.0.0。</translation>
    </message>
    <message>
        <source>%1 is not in the device&apos;s subnet %2.</source>
        <translation>%1 不在設備的子網路 %2 中。</translation>
    </message>
    <message>
        <source>%1 is the network address of %2, not a router&apos;s.</source>
        <translation>%1 是 %2 的網路位址，不是路由器的位址。</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of %2, not a router&apos;s.</source>
        <translation>%1 是 %2 的廣播位址，不是路由器的位址。</translation>
    </message>
    <message>
        <source>every row needs a label, such as the shop or the box number.</source>
        <translation>每一列都需要名稱，例如店名或箱號。</translation>
    </message>
    <message>
        <source>the label holds a line break or another control character.</source>
        <translation>名稱含有換行或其他控制字元。</translation>
    </message>
    <message>
        <source>the label is longer than %1 characters.</source>
        <translation>名稱超過 %1 個字元。</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; cannot be sent to the device: a phone number may hold only half-width (ASCII) characters, such as digits, spaces, +, * and #.</source>
        <translation>字元「%1」無法傳送到設備。電話號碼只能使用半形字元，例如數字、空格、+、*、#；請確認不是以全形輸入。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not 10 characters long (pad a shorter number with spaces at the end).</source>
        <translation>「%1」不是 10 個字元（較短的號碼請在後面補空格）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has 9 digits: the spreadsheet dropped the leading 0. Format the column as Text and type the numbers again.</source>
        <translation>「%1」只有 9 位數，試算表去掉了開頭的 0。請將這一欄的儲存格格式設為「文字」，再重新輸入號碼。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a number in E notation: the spreadsheet took the phone number for a number. Format the column as Text and type the numbers again.</source>
        <translation>「%1」是科學記號，試算表把電話號碼當成了數值。請將這一欄的儲存格格式設為「文字」，再重新輸入號碼。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be static or dhcp.</source>
        <translation>「%1」必須是 static 或 dhcp。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given, but the row&apos;s mode is dhcp; set the mode to static to give the device an address.</source>
        <translation>填了「%1」，但這一列的模式是 dhcp；要給設備固定位址，請將 mode 設為 static。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be four numbers 0..255 joined by dots, such as 192.168.1.10.</source>
        <translation>「%1」必須是以點分隔的四個 0 至 255 的數字，例如 192.168.1.10。</translation>
    </message>
    <message>
        <source>a static row needs an address here: the settings the sheet builds on use DHCP.</source>
        <translation>目前的設定使用 DHCP，因此固定 IP 的列必須在這一欄填寫位址。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number 8..30.</source>
        <translation>「%1」必須是 8 至 30 的整數。</translation>
    </message>
    <message>
        <source>a static row needs a prefix length here: the settings the sheet builds on use DHCP.</source>
        <translation>目前的設定使用 DHCP，因此固定 IP 的列必須在這一欄填寫首碼長度。</translation>
    </message>
    <message>
        <source>%1 is the address every factory-fresh device starts with; a device given it would be taken for the next new one.</source>
        <translation>%1 是每台出廠設備原有的位址；設備設定成此位址後，會被當成下一台新設備。</translation>
    </message>
    <message>
        <source>the subnet %1 has no free address left for this row.</source>
        <translation>子網路 %1 已無可用位址可分配給這一列。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be written +HH:MM or -HH:MM, such as +08:00 (format the column as Text, so that the spreadsheet keeps the sign).</source>
        <translation>「%1」必須寫成 +HH:MM 或 -HH:MM，例如 +08:00（請將這一欄的儲存格格式設為「文字」，試算表才會保留正負號）。</translation>
    </message>
    <message>
        <source>%1 is not one of the time zones the window offers.</source>
        <translation>%1 不在視窗的時區選項中。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number of seconds 0..255.</source>
        <translation>「%1」必須是 0 至 255 的整數秒數。</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB; a work sheet holds at most %2 devices.</source>
        <translation>檔案大於 %1 MiB；設備設定表最多 %2 台設備。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a work sheet.</source>
        <translation>%1 是資料夾，不是設備設定表。</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO), not a work sheet.</source>
        <translation>%1 是具名管道 (FIFO)，不是設備設定表。</translation>
    </message>
    <message>
        <source>%1 is a device file, not a work sheet.</source>
        <translation>%1 是系統的特殊檔案，不是設備設定表。</translation>
    </message>
    <message>
        <source>%1 is not a regular file, so it is not read as a work sheet.</source>
        <translation>%1 不是一般檔案，不會當作設備設定表讀取。</translation>
    </message>
    <message>
        <source>Cannot read the work sheet %1.
Reason: %2</source>
        <translation>無法讀取設備設定表 %1。
原因：%2</translation>
    </message>
    <message>
        <source>Errors not listed: %1.</source>
        <translation>另有 %1 個錯誤未列出。</translation>
    </message>
    <message>
        <source>Cannot use the work sheet %1:
%2
Nothing was sent.</source>
        <translation>無法使用設備設定表 %1：
%2
未傳送任何設定。</translation>
    </message>
    <message>
        <source>the label &quot;%1&quot; is already used on row %2.</source>
        <translation>名稱「%1」已用於第 %2 列。</translation>
    </message>
    <message>
        <source>empty, but a later phone number follows (a phone column the sheet does not have takes the settings&apos; number); fill the phone numbers from phone1 on without gaps.</source>
        <translation>沒有號碼，但後面還有號碼（設備設定表沒有的電話欄，會使用目前設定中的號碼）；請從 phone1 起連續填寫號碼，中間不要留空。</translation>
    </message>
    <message>
        <source>%1 is already given to the device on row %2; one address cannot go to two devices.</source>
        <translation>%1 已分配給第 %2 列的設備，同一個位址不能給兩台設備。</translation>
    </message>
    <message>
        <source>%1 is this PC&apos;s own address, so no device can be given it from this PC. Skip the row, or give it another address in the sheet.</source>
        <translation>%1 是本機的位址，無法從本機分配給設備。請略過這一列，或在設備設定表中為這一列填寫其他位址。</translation>
    </message>
    <message>
        <source>Row %1, column %2: %3</source>
        <translation>第 %1 列「%2」欄：%3</translation>
    </message>
    <message>
        <source>Row %1 is not UTF-8 text. Save the sheet as &quot;CSV UTF-8&quot; (in Excel: Save As, CSV UTF-8).</source>
        <translation>第 %1 列不是 UTF-8 文字。請將設備設定表另存為「CSV UTF-8」格式（Excel：「另存新檔」，選「CSV UTF-8」）。</translation>
    </message>
    <message>
        <source>The file is UTF-16 text, as Excel saves &quot;Unicode Text&quot;. Save the sheet as &quot;CSV UTF-8&quot; (in Excel: Save As, CSV UTF-8).</source>
        <translation>檔案是 UTF-16 文字（Excel 的「Unicode 文字」格式）。請將設備設定表另存為「CSV UTF-8」格式（Excel：「另存新檔」，選「CSV UTF-8」）。</translation>
    </message>
    <message>
        <source>Row %1: the cells are separated by tabs, as Excel saves &quot;Text (Tab delimited)&quot;, not by commas. Save the sheet as &quot;CSV UTF-8&quot; (in Excel: Save As, CSV UTF-8).</source>
        <translation>第 %1 列的各欄以 Tab 字元分隔（Excel 的「文字檔 (Tab 字元分隔)」格式），而不是逗號。請將設備設定表另存為「CSV UTF-8」格式（Excel：「另存新檔」，選「CSV UTF-8」）。</translation>
    </message>
    <message>
        <source>The file is empty. Its first row names the columns, such as label,phone1,address.</source>
        <translation>檔案沒有內容。第一列必須寫出各欄名稱，例如 label,phone1,address。</translation>
    </message>
    <message>
        <source>Row %1: a cell&apos;s opening quote is never closed.</source>
        <translation>第 %1 列：有一格以引號開頭，卻沒有結束的引號。</translation>
    </message>
    <message>
        <source>Row %1: a work sheet holds at most %2 devices.</source>
        <translation>第 %1 列：設備設定表最多 %2 台設備。</translation>
    </message>
    <message>
        <source>The sheet has its header row but no device.</source>
        <translation>設備設定表只有標題列，沒有任何設備。</translation>
    </message>
    <message>
        <source>Row %1: a work sheet has no column &quot;%2&quot; (its columns are label, phone1 to phone5, mode, address, prefix, gateway, timeZone and screenOffSeconds).</source>
        <translation>第 %1 列：設備設定表沒有「%2」欄（可用的欄為 label、phone1 至 phone5、mode、address、prefix、gateway、timeZone 和 screenOffSeconds）。</translation>
    </message>
    <message>
        <source>Row %1: the column %2 appears more than once.</source>
        <translation>第 %1 列：「%2」欄重複出現。</translation>
    </message>
    <message>
        <source>Row %1: the header has no label column; every row needs a label, such as the shop or the box number.</source>
        <translation>第 %1 列：標題列沒有 label 欄；每一列都需要名稱，例如店名或箱號。</translation>
    </message>
    <message>
        <source>Row %1 has a value in column %2, beyond the columns the header names: &quot;%3&quot;.</source>
        <translation>第 %1 列第 %2 欄有內容，但標題列沒有這一欄：「%3」。</translation>
    </message>
    <message>
        <source>Row %1: text after the closing quote of a cell: &quot;%2&quot;.</source>
        <translation>第 %1 列：某一格的結束引號後面還有文字：「%2」。</translation>
    </message>
</context>
<context>
    <name>quorvane::AboutDialog</name>
    <message>
        <source>OK</source>
        <extracomment>The About box&apos;s button, as message boxes name theirs.</extracomment>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>quorvane::FileActions</name>
    <message>
        <source>&amp;Open Settings…</source>
        <translation>開啟設定檔(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Save Settings As…</source>
        <translation>另存設定檔(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;New Work Sheet…</source>
        <translation>新增設備設定表(&amp;N)…</translation>
    </message>
    <message>
        <source>Open &amp;Work Sheet…</source>
        <translation>開啟設備設定表(&amp;W)…</translation>
    </message>
    <message>
        <source>Skip &amp;Row</source>
        <translation>略過下一列(&amp;R)</translation>
    </message>
    <message>
        <source>S&amp;tart at Row…</source>
        <translation>從指定列開始(&amp;T)…</translation>
    </message>
    <message>
        <source>&amp;Close Work Sheet</source>
        <translation>關閉設備設定表(&amp;C)</translation>
    </message>
</context>
<context>
    <name>quorvane::FileOpener</name>
    <message>
        <source>Cannot open %1 now: “%2” cannot be used while the window waits for a device or a work sheet is open.</source>
        <translation>目前無法開啟 %1。正在等待設備或已開啟設備設定表時，無法使用「%2」。</translation>
    </message>
</context>
<context>
    <name>quorvane::MainWindow</name>
    <message>
        <source>4G LTE Short-Message-Service CFG Version 1.00 (Build:May  7 2020 14:13:05)</source>
        <translation>4G LTE簡訊告警機設定程式 版本 1.00 (Build:May  7 2020 14:13:05)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>Session &amp;Log</source>
        <translation>工作記錄(&amp;L)</translation>
    </message>
    <message>
        <source>Sa&amp;ve Session Log…</source>
        <translation>儲存工作記錄(&amp;V)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>結束(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Config Mode</source>
        <translation>如何進入設定模式(&amp;C)</translation>
    </message>
    <message>
        <source>C&amp;IDR</source>
        <translation>CIDR(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;About Quorvane…</source>
        <translation>關於 Quorvane(&amp;A)…</translation>
    </message>
    <message>
        <source>Set Config</source>
        <translation>設定配置</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Config Mode</source>
        <translation>設定模式</translation>
    </message>
    <message>
        <source>This tool needs set device to Config mode first.</source>
        <translation>此工具需要先將設備設置為設定模式</translation>
    </message>
    <message>
        <source>Configure several devices</source>
        <translation>設定多台設備</translation>
    </message>
    <message>
        <source>Save Re&amp;port…</source>
        <translation>儲存報表(&amp;P)…</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV 檔案 (*.csv);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>使用說明(&amp;U)</translation>
    </message>
    <message>
        <source>New &amp;Job</source>
        <translation>新工作(&amp;J)</translation>
    </message>
    <message>
        <source>Row %1 (%2) was configured already in this session. Send it again?</source>
        <translation>第 %1 列（%2）在這次工作中已經設定過。要再傳送一次嗎？</translation>
    </message>
</context>
<context>
    <name>quorvane::PhoneListEditor</name>
    <message>
        <source>Phone Number List</source>
        <translation>電話號碼清單</translation>
    </message>
    <message>
        <source>How many phone number</source>
        <translation>多少個電話號碼</translation>
    </message>
    <message>
        <source>Load multiple</source>
        <translation>加載多個</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>電話號嗎</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
</context>
<context>
    <name>quorvane::ProvisioningSession</name>
    <message>
        <source>The subnet has no address left after %1/%2: every further device would get an address that is taken or not in the subnet. Choose another address to go on.</source>
        <translation>子網路在 %1/%2 之後已無可用位址，再設定下一台設備只會分配到已被使用或不在子網路內的位址。請改選其他 IP 位址後再繼續。</translation>
    </message>
    <message>
        <source>%1 is the address factory-fresh devices announce from: a device given it would be taken for the next fresh one. Choose another address.</source>
        <translation>%1 是出廠設備發送通告封包時使用的位址，設備若使用這個位址，會被當成下一台新設備。請選擇另一個位址。</translation>
    </message>
    <message>
        <source>%1 is this PC&apos;s own address (%2): a device given it would clash with this PC. Choose another address.</source>
        <translation>%1 是本機的位址（%2），設備使用這個位址會與本機衝突。請選擇另一個位址。</translation>
    </message>
    <message>
        <source>Row %1 (%2): the session log shows %3 given already to a device without a label. One address cannot go to two devices: skip row %1, or give it another address in the sheet.</source>
        <translation>工作記錄顯示第 %1 列（%2）的位址 %3 已分配給一台沒有名稱的設備。同一個位址不能給兩台設備，請略過第 %1 列，或在設備設定表中改填其他位址。</translation>
    </message>
    <message>
        <source>Row %1 (%2): the session log shows %3 given already to the device labelled &quot;%4&quot;. One address cannot go to two devices: skip row %1, or give it another address in the sheet.</source>
        <translation>工作記錄顯示第 %1 列（%2）的位址 %3 已分配給名稱為「%4」的設備。同一個位址不能給兩台設備，請略過第 %1 列，或在設備設定表中改填其他位址。</translation>
    </message>
    <message>
        <source>Row %1 (%2): the session log shows %3 given already to the device labelled &quot;%4&quot; on the work sheet %5. One address cannot go to two devices: skip row %1, or give it another address in the sheet.</source>
        <translation>工作記錄顯示第 %1 列（%2）的位址 %3 已分配給設備設定表 %5 中名稱為「%4」的設備。同一個位址不能給兩台設備，請略過第 %1 列，或在設備設定表中改填其他位址。</translation>
    </message>
</context>
<context>
    <name>quorvane::RecentFilesMenu</name>
    <message>
        <source>Open R&amp;ecent</source>
        <translation>最近開啟的檔案(&amp;E)</translation>
    </message>
    <message>
        <source>No files yet</source>
        <translation>（尚無檔案）</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>清除清單(&amp;C)</translation>
    </message>
    <message>
        <source>%1 is no longer there, so it was taken off the recent files:
%2</source>
        <translation>找不到 %1，已從最近開啟的檔案中移除。
%2</translation>
    </message>
</context>
<context>
    <name>quorvane::RecordsSaver</name>
    <message>
        <source>No device has been configured yet: the session log is empty.</source>
        <translation>尚未設定任何設備，工作記錄沒有內容。</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>無法儲存 %1：
%2</translation>
    </message>
    <message>
        <source>Save Session Log</source>
        <translation>儲存工作記錄</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV 檔案 (*.csv);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Job of %1</source>
        <translation>%1 設定工作</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>儲存報表</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;All files (*)</source>
        <translation>PDF 檔案 (*.pdf);;所有檔案 (*)</translation>
    </message>
    <message numerus="yes">
        <source>The session log holds %n device(s) configured since it was last saved. Save the session log before quitting?</source>
        <translation>
            <numerusform>工作記錄中有 %n 台設備是在上次儲存之後才設定的。
要在結束前儲存工作記錄嗎？</numerusform>
        </translation>
    </message>
    <message>
        <source>No device has been configured in this job since the last report: the report would be empty.</source>
        <translation>這項工作自上次儲存報表之後尚未設定任何設備，報表不會有內容。</translation>
    </message>
    <message numerus="yes">
        <source>The session log holds %n device(s) configured since it was last saved. Save the session log before starting a new job?</source>
        <translation>
            <numerusform>工作記錄中有 %n 台設備是在上次儲存之後才設定的。
要在開始新工作前儲存工作記錄嗎？</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvane::ReportDocument</name>
    <message>
        <source>Configuration report</source>
        <translation>設定報表</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日期時間：%1</translation>
    </message>
    <message>
        <source>This PC: %1</source>
        <translation>電腦名稱：%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Work sheet: %1</source>
        <translation>設備設定表：%1</translation>
    </message>
    <message>
        <source>1 device configured</source>
        <translation>已設定 1 台設備</translation>
    </message>
    <message>
        <source>%1 devices configured</source>
        <translation>已設定 %1 台設備</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Hardware address</source>
        <translation>實體位址 (MAC)</translation>
    </message>
    <message>
        <source>Phone numbers</source>
        <translation>電話號碼</translation>
    </message>
    <message>
        <source>This PC&apos;s addresses: %1</source>
        <translation>本機 IP 位址：%1</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>列號</translation>
    </message>
    <message>
        <source>Address given</source>
        <translation>設定的位址</translation>
    </message>
    <message>
        <source>announced from %1</source>
        <translation>偵測到的位址 %1</translation>
    </message>
    <message>
        <source>gateway %1</source>
        <translation>閘道 %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 頁，共 %2 頁</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>未確認</translation>
    </message>
</context>
<context>
    <name>quorvane::SessionLogWindow</name>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>設備位址</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>介面</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>網路設定</translation>
    </message>
    <message>
        <source>Phone numbers</source>
        <translation>號碼數</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>configured</source>
        <translation>已設定</translation>
    </message>
    <message>
        <source>%1/%2, gateway %3</source>
        <translation>%1/%2，閘道 %3</translation>
    </message>
    <message>
        <source>Session Log</source>
        <translation>工作記錄</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>儲存…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Hardware address</source>
        <translation>實體位址 (MAC)</translation>
    </message>
    <message>
        <source>configured (packet sent again)</source>
        <translation>已設定（已重新傳送封包）</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>未確認</translation>
    </message>
    <message>
        <source>Work sheet</source>
        <translation>設備設定表</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>列號</translation>
    </message>
</context>
<context>
    <name>quorvane::SessionMessages</name>
    <message>
        <source>Every row of the work sheet %1 is done; the run has ended.</source>
        <translation>設備設定表 %1 的每一列都已完成，這次設定已結束。</translation>
    </message>
    <message>
        <source>Cannot wait for the device on UDP port %1: %2.
Close the program that uses this port, then press %3 again.</source>
        <translation>無法在 UDP 連接埠 %1 等待設備。
原因：%2。
請關閉正在使用此連接埠的程式，然後再按一次「%3」。</translation>
    </message>
    <message>
        <source>Set Config</source>
        <translation>設定配置</translation>
    </message>
</context>
<context>
    <name>quorvane::SettingsForm</name>
    <message>
        <source>Time Zone</source>
        <translation>時區</translation>
    </message>
    <message>
        <source>Screen Auto Off</source>
        <translation>營幕自動關閉</translation>
    </message>
    <message>
        <source>second(s)</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>網路</translation>
    </message>
    <message>
        <source>Address mode</source>
        <translation>位址模式</translation>
    </message>
    <message>
        <source>%1 octet %2</source>
        <translation>%1 第 %2 段</translation>
    </message>
    <message>
        <source>255 is the largest value of an octet.</source>
        <translation>每段數值最大為 255。</translation>
    </message>
    <message>
        <source>Quorvane settings (*.json);;All files (*)</source>
        <translation>Quorvane 設定檔 (*.json);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Cannot open the settings in %1:
%2
Nothing was changed.</source>
        <translation>無法開啟設定檔 %1：
原因：%2
目前的設定未變更。</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>無法儲存 %1：
%2</translation>
    </message>
</context>
<context>
    <name>quorvane::UserGuide</name>
    <message>
        <source>The user guide is not installed with this copy of Quorvane (%1 was not found beside the program).</source>
        <translation>這份 Quorvane 沒有安裝使用說明（程式旁找不到 %1）。</translation>
    </message>
    <message>
        <source>The user guide could not be shown: no web browser opened it.
It is the file %1.</source>
        <translation>無法顯示使用說明，沒有網頁瀏覽器開啟它。
檔案位置：%1</translation>
    </message>
</context>
<context>
    <name>quorvane::WorkSheetOpener</name>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV 檔案 (*.csv);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Row the next device gets, as the spreadsheet numbers it (%1 to %2):</source>
        <translation>下一台設備使用第幾列（%1 到 %2，標題列為第 1 列）：</translation>
    </message>
</context>
</TS>
