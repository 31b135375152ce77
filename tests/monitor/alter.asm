; alter.asm: ALTER.COM makes 1,000 one-byte writes to ALTER.TXT, SPOOLYR.COM's resident
; work under its own PSP coming after each, and writes the monitor's write-outs during
; that time to standard output as WRITE_OUTS=COUNT.
%include "testprog.inc"

ROUNDS  equ 1000

main:
        mov si, tag
        call report_psp
        mov ah, 3Ch
        xor cx, cx
        mov dx, name
        int 21h
        mov [handle], ax
        mov ax, 0DD01h
        int 21h
        mov [before], ax
        mov cx, ROUNDS
.round:
        push cx
        mov ah, 40h
        mov bx, [handle]
        mov cx, 1
        mov dx, tag
        int 21h
        mov ax, 0DD00h
        int 21h
        pop cx
        loop .round
        mov ax, 0DD01h
        int 21h
        sub ax, [before]
        push ax
        mov si, count_tag
        call report_text
        pop ax
        call report_hex
        mov ah, 3Eh
        mov bx, [handle]
        int 21h
        jmp finish

tag             db "ALTER", 0
count_tag       db "WRITE_OUTS=", 0
name            db "ALTER.TXT", 0
handle          dw 0
before          dw 0
