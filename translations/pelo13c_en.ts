<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
