<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>pelo::shell::ControlsDialog</name>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>ｼﾞｬﾝﾌﾟ</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>中断</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>十字キー上</source>
        <translation>D-pad Up</translation>
    </message>
    <message>
        <source>十字キー下</source>
        <translation>D-pad Down</translation>
    </message>
    <message>
        <source>十字キー左</source>
        <translation>D-pad Left</translation>
    </message>
    <message>
        <source>十字キー右</source>
        <translation>D-pad Right</translation>
    </message>
    <message>
        <source>標準の設定に戻しました。</source>
        <translation>The default controls are back.</translation>
    </message>
    <message>
        <source>変えたい操作のキーのボタンを押してから、新しいキーを押してください。</source>
        <translation>Press the key button of the control to change, then the new key.</translation>
    </message>
    <message>
        <source>ｷｰ設定</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>ｷｰﾎﾞｰﾄﾞ</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>ﾊﾟｯﾄﾞ</source>
        <translation>Pad</translation>
    </message>
    <message>
        <source>標準に戻す(&amp;R)</source>
        <translation>Restore Defaults (&amp;R)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>キーを押してください…</source>
        <translation>Press a key…</translation>
    </message>
    <message>
        <source>「%1」に使うキーを押してください。Esc でやめます。</source>
        <translation>Press the key for &quot;%1&quot;. Esc cancels.</translation>
    </message>
    <message>
        <source>%1 キーは使えません。ほかのキーを押してください。</source>
        <translation>The %1 key cannot be used. Press another key.</translation>
    </message>
    <message>
        <source>%1 キーはもう「%2」に使われています。ほかのキーを押してください。</source>
        <translation>The %1 key is already used for &quot;%2&quot;. Press another key.</translation>
    </message>
    <message>
        <source>「%1」は %2 キーになりました。</source>
        <translation>&quot;%1&quot; is now the %2 key.</translation>
    </message>
    <message>
        <source>%1 はもう「%2」に使われています。</source>
        <translation>%1 is already used for &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>pelo::shell::InformationBox</name>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Infomation</source>
        <translation>Information</translation>
    </message>
    <message>
        <source> OK !!</source>
        <translation> OK !!</translation>
    </message>
</context>
<context>
    <name>pelo::shell::MainForm</name>
    <message>
        <source>pelo13c を起動できませんでした。</source>
        <translation>pelo13c could not be started.</translation>
    </message>
    <message>
        <source>中断(&amp;P)</source>
        <translation>Pause (&amp;P)</translation>
    </message>
    <message>
        <source>再開(&amp;P)</source>
        <translation>Resume (&amp;P)</translation>
    </message>
    <message>
        <source>指定しないと 1 に設定します。</source>
        <translation>With no number given, the wait is set to 1.</translation>
    </message>
    <message>
        <source> 1から 100 の数字を入れてってば ! </source>
        <translation> A number from 1 to 100, please! </translation>
    </message>
    <message>
        <source>存在しないステージですねぇ。(笑)</source>
        <translation>There is no such stage, you know. (lol)</translation>
    </message>
    <message>
        <source>設定ファイル pelo.ini を保存できませんでした。</source>
        <translation>The settings file pelo.ini could not be saved.</translation>
    </message>
    <message>
        <source>ﾒﾆｭｰ(&amp;F)</source>
        <translation>Menu (&amp;F)</translation>
    </message>
    <message>
        <source>始めから(&amp;S)</source>
        <translation>Start (&amp;S)</translation>
    </message>
    <message>
        <source>タイトルに戻る(&amp;B)</source>
        <translation>Back to Title (&amp;B)</translation>
    </message>
    <message>
        <source>トゲ召喚 !!(&amp;T)</source>
        <translation>Summon Spike !! (&amp;T)</translation>
    </message>
    <message>
        <source>ｼﾞｮｲｽﾃｨｯｸ</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>終了(&amp;E)</source>
        <translation>Exit (&amp;E)</translation>
    </message>
    <message>
        <source>ｽﾋﾟｰﾄﾞ&amp;S)</source>
        <translation>Speed (&amp;S)</translation>
    </message>
    <message>
        <source>ｳｪｲﾄ調節(&amp;W)</source>
        <translation>Adjust Wait (&amp;W)</translation>
    </message>
    <message>
        <source>異常に遅い時(&amp;X)</source>
        <translation>Abnormally Slow (&amp;X)</translation>
    </message>
    <message>
        <source>その他(&amp;O)</source>
        <translation>Other (&amp;O)</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>Help (&amp;H)</translation>
    </message>
    <message>
        <source>情報(&amp;I)</source>
        <translation>Information (&amp;I)</translation>
    </message>
    <message>
        <source>Panic !!</source>
        <translation>Panic !!</translation>
    </message>
    <message>
        <source>ｷｰ設定(&amp;K)...</source>
        <translation>Controls (&amp;K)...</translation>
    </message>
    <message>
        <source>全画面表示(&amp;U)</source>
        <translation>Full Screen (&amp;U)</translation>
    </message>
    <message>
        <source>中断中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>リプレイ終了</source>
        <translation>Replay ended</translation>
    </message>
    <message>
        <source>リプレイ</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>  [未証明]</source>
        <translation>  [unproven]</translation>
    </message>
    <message>
        <source>ｽﾃｰｼﾞﾊﾟｯｸ(&amp;K)</source>
        <translation>Stage Packs (&amp;K)</translation>
    </message>
    <message>
        <source>本編(&amp;0)</source>
        <translation>The Game&apos;s Own Stages (&amp;0)</translation>
    </message>
    <message>
        <source>(パックが見つかりません)</source>
        <translation>(No packs found)</translation>
    </message>
</context>
<context>
    <name>pelo::shell::StageSelectDialog</name>
    <message>
        <source>StageSelect</source>
        <translation>Stage Select</translation>
    </message>
    <message>
        <source>遊びたいステージ番号の入力</source>
        <translation>Which stage to play</translation>
    </message>
    <message>
        <source>Stage is</source>
        <translation>Stage is</translation>
    </message>
    <message>
        <source>Go !!</source>
        <translation>Go !!</translation>
    </message>
</context>
<context>
    <name>pelo::shell::StatusPanel</name>
    <message>
        <source>Stage</source>
        <translation>Stage</translation>
    </message>
</context>
<context>
    <name>pelo::shell::WaitDialog</name>
    <message>
        <source>ｳｪｲﾄを設定</source>
        <translation>Set the Wait</translation>
    </message>
    <message>
        <source>1 から 100 までの数値を入れて下さい。</source>
        <translation>Enter a number from 1 to 100.</translation>
    </message>
    <message>
        <source>小さい程      です。</source>
        <translation>Smaller is          .</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>faster</translation>
    </message>
    <message>
        <source>現在のｳｪｲﾄは                 です。</source>
        <translation>The wait is now                 </translation>
    </message>
    <message>
        <source>%1ﾐﾘ秒</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>ｳｪｲﾄを</source>
        <translation>Set it to</translation>
    </message>
    <message>
        <source> ミリ秒  </source>
        <translation> ms</translation>
    </message>
    <message>
        <source>に設定します。</source>
        <translation>per frame.</translation>
    </message>
    <message>
        <source>O K !!</source>
        <translation>O K !!</translation>
    </message>
</context>
</TS>
