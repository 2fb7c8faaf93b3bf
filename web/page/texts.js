// The window's texts that the page shows besides its own markup.
import { quantity } from './curve.js';

export const INCOMPLETE_MESSAGE = '请填写完整的计算参数！';
export const INCOMPLETE_CAPTION = '错误';
// The error box's caption is the application's title.
export const FAULT_CAPTION = 'Tarvik';
export const CANCELLED = '计算已取消。';

const CREDIT_INDENT = ' '.repeat(49);

export const HELP_TEXT = [
    '    为了避免失步，步进电机不能一开始就以工作速度运行，而必须从静止逐渐加速到设定速度。',
    '按指数规律加减速符合步进电机系统的固有特性，速度变化平稳。',
    '本工具计算电机从静止加速到设定速度的过程中所经过的各个指数速度台阶。',
    '各参数的含义如下：',
    '    1.步进电机的静止转矩(HOLDING TORQUE)：电机所能输出的最大转矩，',
    '      请查阅电机厂家的数据手册。',
    '    2.步进电机的阻尼转矩(DETENT TORQUE)：电机不通电时保持转子不动的转矩，',
    '      请查阅电机厂家的数据手册。',
    '    3.固有步距角：电机每走一个整步所转过的角度。',
    '    4.步进电机匀速运行频率：电机要达到的目标速度。',
    '    5.时间常数：与负载有关的常数，决定电机从静止加速到目标速度所需的时间，',
    '      由用户反复试验确定。',
    '    6.台阶数：从静止到目标速度之间划分的速度级数。',
    '    7.步进电机细分数：电机的细分，即多少个微步组成一个整步，',
    '      由电机驱动器设定。',
    ...Array(9).fill(''),
    CREDIT_INDENT + '示例电机工作室',
    CREDIT_INDENT + '即时通讯:tarvik',
    CREDIT_INDENT + '邮箱:tk@example.com',
].join('\n');

const TOKEN_NAMES = {
    String: '字符串', Number: '数字', BeginArray: '“[”', BeginObject: '“{”', EndArray: '“]”', EndObject: '“}”',
    NameSeparator: '“:”', ValueSeparator: '“,”', ValueSeparatorOrEndObject: '“,”或“}”',
    ValueSeparatorOrEndArray: '“,”或“]”', EndOfInput: '文件结尾', Value: '值',
};
const CONTEXT_NAMES = { Value: '值', ObjectKey: '对象的键', ObjectSeparator: '键后的冒号', Object: '对象', Array: '数组' };

const codePoint = (character) => `U+${character.toString(16).toUpperCase().padStart(4, '0')}`;

// A character as the window shows it: itself too when it shows as one.
function characterName(character) {
    const text = String.fromCodePoint(character);
    return /[\p{Cc}\u2028\u2029]/u.test(text) ? `字符 ${codePoint(character)}` : `字符“${text}”（${codePoint(character)}）`;
}

// Where a file stops being JSON, worded from the parser's facts as the window words them.
function syntaxText(syntax) {
    switch (syntax.problem) {
    case 'Unexpected': {
        const found = syntax.found === 'Character' ? characterName(syntax.character) : TOKEN_NAMES[syntax.found];
        return `读取${CONTEXT_NAMES[syntax.context]}时遇到了意外的${found}，这里应为${TOKEN_NAMES[syntax.expected]}`;
    }
    case 'InvalidLiteral':
        return '无效的字面量（只能是 true、false 或 null，文本须加双引号）';
    case 'InvalidNumber':
        return '无效的数字';
    case 'NumberOverflow':
        return '数字超出范围';
    case 'UnclosedString':
        return '字符串缺少结尾的双引号';
    case 'InvalidEscape':
        return '字符串中有无效的转义序列';
    case 'UnpairedSurrogate':
        return '字符串中的 \\u 转义只有代理对的一半';
    case 'ControlCharacter':
        return `字符串中的控制字符 ${codePoint(syntax.character)} 必须转义`;
    default:
        return '语法错误';
    }
}

// Why a parameter file does not read, in the window's words.
export function parameterFileReason(error) {
    switch (error.kind) {
    case 'TooLarge':
        return '参数没有在文件的前 4 MiB 之内结束';
    case 'NotUtf8':
        return `第 ${error.line} 行第 ${error.column} 列不是 UTF-8 文本`;
    case 'NotJson':
        return `不是 JSON 文档：第 ${error.line} 行第 ${error.column} 列：${syntaxText(error.syntax)}`;
    case 'NotAnObject':
        return '不是 JSON 对象';
    case 'ParametersNotAnObject':
        return '“parameters”不是 JSON 对象';
    case 'ParametersNotFirst':
        return '“parameters”必须是第一个成员，如同计算结果文档中那样';
    case 'ParametersTwice':
        return '“parameters”出现了两次';
    case 'AfterParameters':
        return `“parameters”之后的“${error.key}”既不在参数之中，也不是计算结果文档的成员`;
    case 'NoParameters':
        return '这是没有记录参数（“parameters”）的计算结果文档';
    case 'UnknownKey':
        return `未知的参数名“${error.key}”`;
    case 'DuplicateKey':
        return `参数“${error.key}”出现了两次`;
    case 'NotAString':
        return `参数“${error.key}”的值不是字符串`;
    case 'NulCharacter':
        return `参数“${error.key}”的值含有 NUL 字符`;
    case 'BadSeparator':
        return `小数点“${error.value}”必须是一个可打印字符，且不能是数字、正负号或指数字母`;
    default:
        return '无法读取';
    }
}

export const PARAMETER_FILE_CAPTION = '无法打开参数文件';
export const parameterFileMessage = (name, reason) => `无法读取参数文件“${name}”：\n${reason}`;

// Up to twelve significant digits, as few as the value needs: 0.05, 2500, 1e+157.
function exact(value, separator) {
    const trimmed = (text) => (text.includes('.') ? text.replace(/\.?0+$/, '') : text);
    const [mantissa, power] = value.toExponential(11).split('e');
    const exponent = Number(power);
    const text = exponent < -4 || exponent >= 12
        ? `${trimmed(mantissa)}e${exponent < 0 ? '-' : '+'}${String(Math.abs(exponent)).padStart(2, '0')}`
        : trimmed(value.toFixed(11 - exponent));
    return text.replace('.', separator);
}

const FIELD_NAMES = { speed: '速度', stepCount: '步数', ticks: '定时器计数值' };

// A warning from the engine's facts, in the window's words, after "警告：".
export function warningText(warning, separator) {
    const { count, plateau } = warning;
    const head = warning.deceleration ? '减速表：' : '';
    switch (warning.kind) {
    case 'Wrapped':
        return `${head}有 ${count} 个台阶的速度或步数超出 32 位整数范围，只保留了低 32 位，数值已回绕；第一个是台阶 ${plateau}。`;
    case 'Negative':
        return `${head}有 ${count} 个台阶的速度、步数或定时器计数值为负；第一个是台阶 ${plateau}。`;
    case 'ZeroSteps':
        return `${head}有 ${count} 个台阶的步数为 0；第一个是台阶 ${plateau}。`;
    case 'NoTicks':
        return `${head}有 ${count} 个台阶没有定时器计数值（速度为 0，或计数值超出 64 位）；第一个是台阶 ${plateau}。`;
    case 'ZeroTicks':
        return `${head}有 ${count} 个台阶的定时器计数值为 0（定时器对这些速度太慢）；第一个是台阶 ${plateau}。`;
    case 'NoPlateaus':
        return `${head}台阶数 ${warning.value} 得不到任何台阶。`;
    case 'BelowTarget':
        return `${head}末台阶速度 ${warning.lastSpeed} 微步/秒 ${warning.target < 0 ? '未达到' : '低于'}目标速度 M·F = ${exact(warning.target, separator)} 微步/秒。`;
    case 'TooWide':
        return `${head}台阶 ${plateau} 的${FIELD_NAMES[warning.field]} ${warning.value} 超出 ${warning.width} 位无符号字段。`;
    case 'MoreTooWide':
        return `${head}另有 ${count} 个数值超出 ${warning.width} 位无符号字段；第一个在台阶 ${plateau}。`;
    default:
        return warning.kind;
    }
}

// What mends a fault of a running frequency at or above the limit X, after "提示：".
export const hintText = (limit, separator) => `运行频率必须低于极限频率 X = ${quantity(limit, separator)} Hz（X = D·H/θ）`;
