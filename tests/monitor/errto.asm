; errto.asm: ERRTO.COM PROGRAM ARGS runs PROGRAM with standard error going where
; standard output goes, so that the shell's redirection catches a program's messages.
%include "testprog.inc"

main:
        mov sp, stack_top
        mov ah, 4Ah                     ; keep only this program's memory
        mov bx, (stack_top - $$ + 100h + 15) / 16
        int 21h
        ; its PSP and its parent's appended to FACTS.TXT, since standard output
        ; belongs to PROGRAM
        mov si, tag
        call report_psp
        mov ax, 3D01h
        mov dx, facts
        int 21h
        mov bx, ax
        mov ax, 4202h
        xor cx, cx
        xor dx, dx
        int 21h
        mov cx, [report_end]
        mov dx, report
        sub cx, dx
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h
        mov ah, 46h
        mov bx, 1
        mov cx, 2
        int 21h
        ; the first word of the command tail is the program, the rest its arguments
        mov si, 81h
.blank:
        lodsb
        cmp al, ' '
        je .blank
        dec si
        mov di, program
.name:
        lodsb
        cmp al, ' '
        je .named
        cmp al, 0Dh
        je .named
        stosb
        jmp .name
.named:
        dec si
        mov di, tail + 1
        xor cx, cx
.arg:
        lodsb
        stosb
        cmp al, 0Dh
        je .args
        inc cx
        jmp .arg
.args:
        mov [tail], cl
        mov [exec_block + 4], cs
        mov ax, 4B00h
        mov dx, program
        mov bx, exec_block
        int 21h
        mov ah, 4Dh
        int 21h
        mov ah, 4Ch
        int 21h

tag             db "ERRTO", 0
facts           db "FACTS.TXT", 0
program         times 80 db 0
exec_block      dw 0, tail, 0, 5Ch, 0, 6Ch, 0
tail            times 130 db 0
                times 256 db 0
stack_top:
